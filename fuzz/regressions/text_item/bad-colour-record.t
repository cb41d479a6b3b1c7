FFFFFF+0FFFF
"Dios te salve2, María1 llena"