# Writes the bytes of a compiled Java class as a C++ array: cmake -DIN=X.class -DOUT=X.cpp
# -DNAME=symbol -P EmbedClass.cmake. The engine defines the class in the virtual machine
# itself, so no jar of the engine's has to travel with the program.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}" "// Generated from ${IN}.\n#include <cstddef>\nextern const unsigned char ${NAME}[] = {${bytes}};\nextern const std::size_t ${NAME}Size = ${size};\n")
