#pragma once
// Thrown when a kernel stream cannot be read into a valid workspace: it ends early, holds a
// class the kernel cannot build, a reference to nothing or to the wrong kind of object, or an
// outline that does not hold together. The load that throws it has changed nothing.

#include <stdexcept>

class CKTStreamException : public std::runtime_error {
public:
    CKTStreamException() : std::runtime_error("Invalid File Format") {}
};
