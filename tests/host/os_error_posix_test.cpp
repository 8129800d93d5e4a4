#include "host/os-error-posix.h"

#include <errno.h>
#include <gtest/gtest.h>

namespace trovel {
namespace {

TEST(OsErrorPosix, EachErrorNumberFallsInItsClass) {
  const struct {
    int code;
    OsError error;
  } rows[] = {
      {0, OsError::None},
      {ENOENT, OsError::NotFound},
      {ENOTDIR, OsError::NotFound},
      {ENAMETOOLONG, OsError::NotFound},
      {ENXIO, OsError::NotFound},
      {ENODEV, OsError::NotFound},
      {EACCES, OsError::AccessDenied},
      {EPERM, OsError::AccessDenied},
      {EISDIR, OsError::AccessDenied},
      {EROFS, OsError::AccessDenied},
      {ETXTBSY, OsError::AccessDenied},
      {EBUSY, OsError::AccessDenied},
      {EBADF, OsError::AccessDenied},
      {EEXIST, OsError::AlreadyExists},
      {EMFILE, OsError::TooManyOpenFiles},
      {ENFILE, OsError::TooManyOpenFiles},
      {ENOSPC, OsError::DiskFull},
      {EDQUOT, OsError::DiskFull},
      {EFBIG, OsError::DiskFull},
      {ENOEXEC, OsError::NotExecutable},
      {EINVAL, OsError::Other},
      {EIO, OsError::Other},
      {EINTR, OsError::Other},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(osErrorOfErrno(row.code), row.error) << "errno " << row.code;
  }
}

}  // namespace
}  // namespace trovel
