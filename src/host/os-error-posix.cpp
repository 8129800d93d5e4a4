#include "host/os-error-posix.h"

#include <errno.h>

namespace trovel {

OsError osErrorOfErrno(int code) {
  switch (code) {
    case 0:
      return OsError::None;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ENXIO:
    case ENODEV:
      return OsError::NotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EBADF:  // a write on a handle opened for reading only
      return OsError::AccessDenied;
    case EEXIST:
      return OsError::AlreadyExists;
    case EMFILE:
    case ENFILE:
      return OsError::TooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // beyond the process's file-size limit: the medium is full for this file
      return OsError::DiskFull;
    case ENOEXEC:
      return OsError::NotExecutable;
    default:
      return OsError::Other;
  }
}

}  // namespace trovel
