// The one file of the library that makes the precompiled Qt headers (PrecompiledQt.cmake).
