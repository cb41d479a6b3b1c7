# Configures the fixture, whose lower floor includes upwards, and passes only when the
# configure step fails and names each fault: the check must not let an upward include by.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${BINARY} -DORVALEN_FLOORS=${FLOORS}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "The fixture configured although low/Low.cpp includes upwards:\n${output}")
endif()
foreach(expected
        "low/Low.cpp (low) includes high/High.h (high), a floor above"
        "low/Low.cpp includes low/Unlisted.h, which no library lists")
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "Not named: \"${expected}\"\n${output}")
    endif()
endforeach()
string(FIND "${output}" "high/High.cpp (high)" highFile)
if(NOT highFile EQUAL -1)
    message(FATAL_ERROR "A downward include was named:\n${output}")
endif()
