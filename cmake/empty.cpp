// Gives a library that consists of headers something to compile.
