/*
 * Serves libzip's source commands from one file on a DOS drive, so an archive or member passes
 * through in pieces of at most 32 KB. Reading and writing are two separate halves: reads use a
 * handle on the file itself, writes go to a temporary in the same directory, and each half keeps
 * its own handle, position and buffer. A commit renames the temporary onto the file and a rollback
 * deletes it, so the old contents stay readable until then. Errors are kept in the object until
 * libzip asks for them, and libzip's free command ends the object's life.
 */
#include "machine/tools/archive_source.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "machine/tools/dos_file.h"

namespace machine::archive {

namespace {

// 32768 bytes: it fits the 16-bit counts of the DOS calls and is both the buffer size and the
// limit from which data bypasses the buffers.
constexpr uint16_t kPiece = 0x8000;

// One file behind a libzip source: read through one DOS handle, and for an archive also written anew
// through another.
class DosFileSource {
 public:
  DosFileSource(Dos& dos, std::string path, std::string temporary)
      : dos_(dos), path_(std::move(path)), temporary_(std::move(temporary)) {
    zip_error_init(&error_);
  }
  // Closes what libzip left open. The close, commit and rollback commands clear the flags, so a
  // handle they have given back is not closed again here.
  ~DosFileSource() {
    if (reading_) dos_.Close(readHandle_);
    if (writing_) dos_.Close(writeHandle_);
    zip_error_fini(&error_);
  }

  static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    return static_cast<DosFileSource*>(self)->Command(data, length, command);
  }

 private:
  bool Writable() const { return !temporary_.empty(); }

  // Records the error for a later ZIP_SOURCE_ERROR and returns -1, the failure value of libzip's
  // commands, so that callers can return the call itself.
  zip_int64_t Fail(int zipError, int systemError = 0) {
    zip_error_set(&error_, zipError, systemError);
    return -1;
  }

  // libzip writes each header in small pieces; they are gathered and written in large ones.
  bool Flush() {
    // With nothing pending WriteAll makes no DOS call and this succeeds. The pending bytes are
    // dropped even when the write fails, so they are not tried twice.
    const bool written = WriteAll(dos_, writeHandle_, pending_.data(), pending_.size());
    pending_.clear();
    return written;
  }

  zip_int64_t Write(const char* data, zip_uint64_t length) {
    // What is pending goes out before anything that would not fit with it, which keeps the bytes
    // in order. With 20000 pending, a write of 15000 would make 35000, so the 20000 are flushed
    // and the 15000 start a new piece. A write of 32768 or more therefore finds nothing pending
    // when it goes straight to DOS.
    if (pending_.size() + length > kPiece && !Flush()) return Fail(ZIP_ER_WRITE, EIO);
    if (length >= kPiece) {
      if (!WriteAll(dos_, writeHandle_, data, length)) return Fail(ZIP_ER_WRITE, EIO);
    } else {
      pending_.append(data, length);
    }
    writeAt_ += length;
    // Writing after a seek back must not shorten the length: with 1000 bytes written, a seek to 0
    // and 30 bytes more leave writeAt_ at 30 and writeSize_ at 1000.
    writeSize_ = std::max(writeSize_, writeAt_);
    return static_cast<zip_int64_t>(length);
  }

  // Seeks the written temporary as `data` asks.
  zip_int64_t SeekWrite(void* data, zip_uint64_t length) {
    const zip_int64_t target = zip_source_seek_compute_offset(writeAt_, writeSize_, data, length, &error_);
    if (target < 0) return -1;
    uint32_t at = 0;
    // The pending bytes belong at the handle's present place; moving the handle first would write
    // them at the target.
    if (!Flush()) return Fail(ZIP_ER_WRITE, EIO);
    // The DOS seek takes a signed 32-bit offset, so a target above 2147483647 is refused before
    // the cast can turn it negative.
    if (target > std::numeric_limits<int32_t>::max() ||
        dos_.Seek(writeHandle_, seek_origin::kStart, static_cast<int32_t>(target), at) != 0) {
      return Fail(ZIP_ER_SEEK, EIO);
    }
    writeAt_ = static_cast<uint64_t>(target);
    return 0;
  }

  // The file's size, or -1 (with the error set; ENOENT when it does not exist). While the file is open
  // it is only read (changes go to the temporary), so its size is the one found when it was opened.
  zip_int64_t Size() {
    if (reading_) return static_cast<zip_int64_t>(size_);
    uint16_t handle = 0;
    if (dos_.Open(path_, open_mode::kRead, handle) != 0) {
      // The attributes tell a missing file from one that cannot be opened. ENOENT is what lets
      // libzip treat the path as a new archive; EIO makes it an error.
      uint16_t attributes = 0;
      return Fail(ZIP_ER_READ,
                  dos_.GetAttributes(path_, attributes) == dos_error::kFileNotFound ? ENOENT : EIO);
    }
    uint32_t end = 0;
    const bool known = dos_.Seek(handle, seek_origin::kEnd, 0, end) == 0;
    dos_.Close(handle);
    return known ? end : Fail(ZIP_ER_READ, EIO);
  }

  bool Open() {
    uint32_t end = 0;
    if (dos_.Open(path_, open_mode::kRead, readHandle_) != 0) return false;
    // Set before the seek, so that if the seek fails the destructor still closes the handle.
    reading_ = true;
    if (dos_.Seek(readHandle_, seek_origin::kEnd, 0, end) != 0) return false;
    size_ = end;
    // Finding the size left the handle at the end; recording that makes the first read of a file
    // with contents seek back to the start.
    handleAt_ = end;
    // An empty buffer range matches no position, so bytes kept from an earlier opening are not
    // served again.
    readAt_ = bufferStart_ = bufferLength_ = 0;
    return true;
  }

  // Reads at readAt_. Small reads (libzip reads the headers a few bytes at a time) go through a buffer,
  // so that they take few DOS calls; large ones go straight into `out`.
  zip_int64_t Read(char* out, zip_uint64_t length) {
    zip_uint64_t total = 0;
    // Each pass either copies from the buffer or makes one DOS read. Asked for 40000 bytes at
    // place 0 of a large file, the first pass reads 32768 straight into out, the second fills the
    // buffer from 32768 because only 7232 are left, and the third copies those 7232. The next
    // read, at 40000, starts inside the buffer.
    while (total < length && readAt_ < size_) {
      if (readAt_ >= bufferStart_ && readAt_ < bufferStart_ + bufferLength_) {
        const size_t from = static_cast<size_t>(readAt_ - bufferStart_);
        const size_t count =
            static_cast<size_t>(std::min<zip_uint64_t>(bufferLength_ - from, length - total));
        std::memcpy(out + total, buffer_.data() + from, count);
        total += count;
        readAt_ += count;
        continue;
      }
      uint32_t at = 0;
      // Sequential reads find the handle already in place and save the seek.
      if (handleAt_ != readAt_ &&
          dos_.Seek(readHandle_, seek_origin::kStart, static_cast<int32_t>(readAt_), at) != 0)
        return Fail(ZIP_ER_SEEK, EIO);
      handleAt_ = readAt_;
      // A direct read asks for a whole piece, which out can hold only while at least that much is
      // still wanted.
      const bool direct = length - total >= kPiece;
      uint16_t done = 0;
      if (dos_.Read(readHandle_, direct ? out + total : buffer_.data(), kPiece, done) != 0)
        return Fail(ZIP_ER_READ, EIO);
      handleAt_ += done;
      // The file gave less than its size promised; the bytes read so far are returned as a short
      // count instead of looping forever.
      if (done == 0) break;
      if (direct) {
        total += done;
        readAt_ += done;
      } else {
        // readAt_ stays where it is: the next pass finds it inside the buffer and does the
        // copying.
        bufferStart_ = readAt_;
        bufferLength_ = done;
      }
    }
    return static_cast<zip_int64_t>(total);
  }

  zip_int64_t Command(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
      case ZIP_SOURCE_OPEN:
        return Open() ? 0 : Fail(ZIP_ER_OPEN, EIO);
      case ZIP_SOURCE_READ:
        return Read(static_cast<char*>(data), length);
      case ZIP_SOURCE_CLOSE:
        dos_.Close(readHandle_);
        reading_ = false;
        return 0;
      case ZIP_SOURCE_SEEK: {
        // Only libzip's place moves here; the handle follows when Read needs it, so seeks within
        // the buffer cost no DOS call. A target outside 0 to size_ is refused with the error
        // already set.
        const zip_int64_t target = zip_source_seek_compute_offset(readAt_, size_, data, length, &error_);
        if (target < 0) return -1;
        readAt_ = static_cast<uint64_t>(target);
        return 0;
      }
      case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(readAt_);
      case ZIP_SOURCE_STAT: {
        const zip_int64_t size = Size();
        if (size < 0) return -1;
        zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
        if (stat == nullptr) return -1;
        zip_stat_init(stat);
        stat->size = static_cast<zip_uint64_t>(size);
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_BEGIN_WRITE:
        // The temporary lies in the archive's own directory, so the commit is a rename and not a
        // copy to another drive.
        if (dos_.Create(DirectoryOf(path_) + temporary_, 0, writeHandle_) != 0)
          return Fail(ZIP_ER_TMPOPEN, EIO);
        writing_ = true;
        writeAt_ = writeSize_ = 0;
        return 0;
      case ZIP_SOURCE_WRITE:
        return Write(static_cast<const char*>(data), length);
      case ZIP_SOURCE_SEEK_WRITE:
        return SeekWrite(data, length);
      case ZIP_SOURCE_TELL_WRITE:
        return static_cast<zip_int64_t>(writeAt_);
      case ZIP_SOURCE_COMMIT_WRITE: {
        writing_ = false;
        const std::string temporary = DirectoryOf(path_) + temporary_;
        // The result is kept so that the handle is closed even after a failed flush. The rename
        // comes last and only when both succeeded; otherwise the temporary is deleted and the old
        // archive stays.
        const bool flushed = Flush();
        if (dos_.Close(writeHandle_) != 0 || !flushed || dos_.ReplaceFile(temporary, path_) != 0) {
          dos_.Delete(temporary);
          return Fail(ZIP_ER_RENAME, EIO);
        }
        return 0;
      }
      case ZIP_SOURCE_ROLLBACK_WRITE:
        writing_ = false;
        pending_.clear();
        dos_.Close(writeHandle_);
        dos_.Delete(DirectoryOf(path_) + temporary_);
        return 0;
      case ZIP_SOURCE_REMOVE:
        if (dos_.Delete(path_) != 0) return Fail(ZIP_ER_REMOVE, EIO);
        return 0;
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&error_, data, length);
      case ZIP_SOURCE_FREE:
        // The libzip source owns this object, so it deletes itself here; no member may be touched
        // afterwards.
        delete this;
        return 0;
      case ZIP_SOURCE_SUPPORTS:
        // The answer decides whether libzip may change the file: without a temporary name only
        // reading and seeking are offered.
        return Writable() ? ZIP_SOURCE_SUPPORTS_WRITABLE : ZIP_SOURCE_SUPPORTS_SEEKABLE;
      default:
        return Fail(ZIP_ER_OPNOTSUPP);
    }
  }

  // Held by reference, so the Dos object must outlive every source made on it.
  Dos& dos_;
  const std::string path_;
  const std::string temporary_;  // empty: the file is only read
  zip_error_t error_;
  uint16_t readHandle_ = 0, writeHandle_ = 0;
  bool reading_ = false, writing_ = false;
  uint64_t size_ = 0, readAt_ = 0, handleAt_ = 0;  // the read file's size, libzip's place, the handle's
  std::vector<char> buffer_ = std::vector<char>(kPiece);
  uint64_t bufferStart_ = 0, bufferLength_ = 0;
  uint64_t writeAt_ = 0, writeSize_ = 0;  // where libzip writes (what is pending included), the length
  std::string pending_;                   // written by libzip, not yet through DOS
};

zip_source_t* Make(Dos& dos, const std::string& path, const std::string& temporary, zip_error_t* error) {
  auto* file = new DosFileSource(dos, path, temporary);
  // On success the source owns the file and frees it through ZIP_SOURCE_FREE; on failure that
  // command does not come, so it is deleted here.
  zip_source_t* source = zip_source_function_create(DosFileSource::Callback, file, error);
  if (source == nullptr) delete file;
  return source;
}

}  // namespace

zip_source_t* ArchiveSource(Dos& dos, const std::string& path, const std::string& temporaryName,
                            zip_error_t* error) {
  return Make(dos, path, temporaryName, error);
}

zip_source_t* FileSource(Dos& dos, const std::string& path, zip_error_t* error) {
  return Make(dos, path, "", error);
}

}  // namespace machine::archive
