#pragma once
// The classes of the POSIX error numbers, for the POSIX backend.

#include "host/platform.h"

namespace trovel {

// The class of `code`, an errno value; 0 is None, and a value without a class
// of its own is Other.
OsError osErrorOfErrno(int code);

}  // namespace trovel
