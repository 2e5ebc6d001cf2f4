#include "import/TimingsListScan.h"

namespace lumaqi {

namespace {

// Walks the document by its brackets, commas and strings only.
class TListScan {
 public:
  explicit TListScan(const QByteArray& bytes) : bytes_(bytes) {}

  std::optional<std::vector<TJsonSpan>> Items() {
    SkipSpace();
    std::optional<std::vector<TJsonSpan>> items;
    if (Peek() == '[') {
      items = ListAt();
    } else if (Peek() == '{') {
      items = AudioFilesOfObject();
    }
    SkipSpace();
    if (at_ != bytes_.size()) return std::nullopt;
    return items;
  }

 private:
  char Peek() const { return at_ < bytes_.size() ? bytes_[at_] : '\0'; }

  void SkipSpace() {
    while (at_ < bytes_.size() && IsSpace(bytes_[at_])) ++at_;
  }

  bool SkipString() {
    for (++at_; at_ < bytes_.size(); ++at_) {
      if (bytes_[at_] == '\\') {
        ++at_;
      } else if (bytes_[at_] == '"') {
        ++at_;
        return true;
      }
    }
    return false;
  }

  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  // Any value, by its brackets and strings alone; the parser checks the rest.
  bool SkipValue() {
    int depth = 0;
    while (at_ < bytes_.size()) {
      const char c = bytes_[at_];
      if (c == '"') {
        if (!SkipString()) return false;
        if (depth == 0) return true;
        continue;
      }
      if (c == '[' || c == '{') {
        ++depth;
      } else if (c == ']' || c == '}') {
        if (depth == 0) return true;  // the end of the list around a number or word
        if (--depth == 0) {
          ++at_;
          return true;
        }
      } else if (depth == 0 && (c == ',' || IsSpace(c))) {
        return true;
      }
      ++at_;
    }
    return depth == 0;
  }

  std::optional<std::vector<TJsonSpan>> ListAt() {
    std::vector<TJsonSpan> items;
    ++at_;
    SkipSpace();
    if (Peek() == ']') {
      ++at_;
      return items;
    }
    for (;;) {
      SkipSpace();
      TJsonSpan item{at_, at_};
      if (!SkipValue()) return std::nullopt;
      item.end = at_;
      if (item.end == item.begin) return std::nullopt;
      items.push_back(item);
      SkipSpace();
      if (Peek() == ']') {
        ++at_;
        return items;
      }
      if (Peek() != ',') return std::nullopt;
      ++at_;
    }
  }

  // {"audio_files": [...]} with any other members beside it, none of which
  // makes the object a chapter of its own.
  std::optional<std::vector<TJsonSpan>> AudioFilesOfObject() {
    std::optional<std::vector<TJsonSpan>> items;
    ++at_;
    SkipSpace();
    while (Peek() != '}') {
      if (Peek() != '"') return std::nullopt;
      const qsizetype keyStart = at_;
      if (!SkipString()) return std::nullopt;
      const QByteArray key = bytes_.mid(keyStart + 1, at_ - keyStart - 2);
      SkipSpace();
      if (Peek() != ':') return std::nullopt;
      ++at_;
      SkipSpace();
      if (key == "audio_file" || key == "timestamps") return std::nullopt;
      if (key == "audio_files" && Peek() == '[') {
        if (items) return std::nullopt;  // twice: Qt's parser decides which counts
        items = ListAt();
        if (!items) return std::nullopt;
      } else if (!SkipValue()) {
        return std::nullopt;
      }
      SkipSpace();
      if (Peek() == '}') break;
      if (Peek() != ',') return std::nullopt;
      ++at_;
      SkipSpace();
      if (Peek() != '"') return std::nullopt;  // a comma before the closing brace
    }
    ++at_;
    return items;
  }

  const QByteArray& bytes_;
  qsizetype at_ = 0;
};

}  // namespace

std::optional<std::vector<TJsonSpan>> TimingsListItems(const QByteArray& bytes) { return TListScan(bytes).Items(); }

}  // namespace lumaqi
