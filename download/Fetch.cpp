#include "download/Fetch.h"

#include <QFile>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <algorithm>
#include <system_error>

namespace lumaqi {
namespace {

std::string Megabytes(std::int64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

std::string Seconds(int ms) { return std::to_string((ms + 999) / 1000) + " s"; }

// Failures a later try may not meet: the connection dropped or timed out, the
// network or the name service came and went.
bool Transient(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownNetworkError:
      return true;
    default:
      return false;
  }
}

// Statuses of a server that is busy or restarting rather than refusing.
bool Transient(int status) { return status == 429 || status == 500 || status == 502 || status == 503 || status == 504; }

// Retry-After in seconds; the HTTP-date form is rare enough to fall back on the usual pause.
int RetryAfterMs(const QNetworkReply& reply) {
  bool ok = false;
  const int seconds = reply.rawHeader("Retry-After").trimmed().toInt(&ok);
  return ok && seconds >= 0 ? std::min(seconds, 24 * 60 * 60) * 1000 : -1;
}

// "bytes 100-999/1000": the first byte and the whole size (0 when "*").
bool ParseContentRange(const QByteArray& header, std::int64_t& first, std::int64_t& whole) {
  static const QRegularExpression form(R"(^\s*bytes\s+(\d+)-(\d+)/(\d+|\*)\s*$)");
  const QRegularExpressionMatch match = form.match(QString::fromLatin1(header));
  if (!match.hasMatch()) return false;
  first = match.captured(1).toLongLong();
  whole = match.captured(3) == "*" ? 0 : match.captured(3).toLongLong();
  return true;
}

}  // namespace

TFetch::TFetch(QNetworkAccessManager& network, TFetchTarget target, const TFetchLimits& limits, QObject* parent)
    : QObject(parent), network_(network), target_(std::move(target)), limits_(limits) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TFetch::OnTimeout);
  pause_.setSingleShot(true);
  connect(&pause_, &QTimer::timeout, this, &TFetch::Attempt);
}

TFetch::~TFetch() { DropReply(); }

std::filesystem::path TFetch::PartOf(const std::filesystem::path& file) {
  std::filesystem::path part = file;
  part += ".part";
  return part;
}

void TFetch::Start() {
  tries_ = 0;
  done_ = false;
  error_.clear();
  Attempt();
}

void TFetch::Abort() {
  pause_.stop();
  timer_.stop();
  DropReply();
  part_.reset();
  done_ = true;
}

void TFetch::Attempt() {
  // Qt would read file: and other addresses too; the downloads follow web addresses only.
  const QString scheme = target_.url.scheme().toLower();
  if (scheme != "http" && scheme != "https")
    return Fail("\"" + target_.url.toString().left(200).toStdString() + "\" is not an http or https address");
  ++tries_;
  headersTaken_ = false;
  status_ = 0;
  body_.clear();
  from_ = 0;
  QNetworkRequest request(target_.url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  request.setHeader(QNetworkRequest::UserAgentHeader, "Lumaqi Player");
  if (!target_.file.empty()) {
    // Asked for as stored, so that the byte counts are the file's own.
    request.setRawHeader("Accept-Encoding", "identity");
    std::error_code error;
    const auto size = std::filesystem::file_size(PartOf(target_.file), error);
    if (!error && size > 0) {
      from_ = static_cast<std::int64_t>(size);
      request.setRawHeader("Range", "bytes=" + QByteArray::number(qint64(from_)) + "-");
    }
  }
  held_ = from_;
  reply_ = network_.get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &TFetch::OnData);
  connect(reply_, &QNetworkReply::finished, this, &TFetch::OnReplyFinished);
  timer_.start(limits_.connectTimeoutMs);
}

// The first piece of an answer: is it the body, from where, and how big is the whole.
bool TFetch::TakeHeaders() {
  headersTaken_ = true;
  status_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status_ != 200 && status_ != 206) return false;
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  const std::int64_t contentLength = length.isValid() ? length.toLongLong() : -1;
  total_ = 0;
  if (status_ == 206) {
    std::int64_t first = 0;
    std::int64_t whole = 0;
    if (!ParseContentRange(reply_->rawHeader("Content-Range"), first, whole) || first != from_) {
      // Not the piece asked for: what was kept cannot be trusted either.
      std::filesystem::remove(PartOf(target_.file));
      RetryOrFail("the server resumed at another place than asked", 0);
      return false;
    }
    total_ = whole > 0 ? whole : (contentLength >= 0 ? from_ + contentLength : 0);
  } else {
    // A server that does not resume sends the whole file again.
    from_ = 0;
    held_ = 0;
    total_ = contentLength >= 0 && !target_.file.empty() ? contentLength : 0;
  }
  if (total_ > target_.maxBytes) {
    Fail("the server offers " + Megabytes(total_) + ", more than the " + Megabytes(target_.maxBytes) + " allowed");
    return false;
  }
  if (!target_.file.empty() && !OpenPart(from_ > 0)) return false;
  emit Progressed();
  return true;
}

void TFetch::OnData() {
  if (!reply_) return;
  const bool body = headersTaken_ ? status_ == 200 || status_ == 206 : TakeHeaders();
  if (done_ || !reply_) return;
  const QByteArray data = reply_->readAll();
  timer_.start(limits_.stallTimeoutMs);
  if (body && !data.isEmpty()) Keep(data);
}

void TFetch::Keep(const QByteArray& data) {
  if (held_ + data.size() > target_.maxBytes) {
    Fail("the server sent more than the " + Megabytes(target_.maxBytes) + " allowed");
    return;
  }
  if (part_) {
    if (part_->write(data) != data.size()) {
      Fail("cannot write " + PartOf(target_.file).string() + ": " + part_->errorString().toStdString());
      return;
    }
  } else {
    body_.append(data);
  }
  held_ += data.size();
  emit Progressed();
}

void TFetch::OnReplyFinished() {
  if (!reply_ || done_) return;
  if (reply_->bytesAvailable() > 0 || !headersTaken_) OnData();
  if (done_ || !reply_ || pause_.isActive()) return;
  timer_.stop();
  const QNetworkReply::NetworkError error = reply_->error();
  const std::string reason = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
  const std::string status = "HTTP " + std::to_string(status_) + (reason.empty() ? "" : " " + reason);
  if (Transient(status_)) return RetryOrFail(status, RetryAfterMs(*reply_));
  if (status_ == 416 && from_ > 0) {
    // What was kept is not a beginning of this file (it changed, or it was whole but not moved into place).
    std::filesystem::remove(PartOf(target_.file));
    return RetryOrFail(status, 0);
  }
  if (status_ >= 400) return Fail(status);
  // A redirect still standing at the end is one Qt would not follow (too many, to https from http, another scheme).
  if (error != QNetworkReply::NoError) {
    const std::string problem = "network error: " + reply_->errorString().toStdString();
    return Transient(error) ? RetryOrFail(problem, -1) : Fail(problem);
  }
  if (status_ != 200 && status_ != 206) return Fail("unexpected answer " + status);
  if (total_ > 0 && held_ != total_)
    return RetryOrFail("the connection ended after " + std::to_string(held_) + " of " + std::to_string(total_)
                           + " bytes",
                       -1);
  if (total_ == 0 && target_.expectedSize > 0 && held_ != target_.expectedSize)
    return Fail("received " + std::to_string(held_) + " bytes where " + std::to_string(target_.expectedSize)
                + " were announced");
  Succeed();
}

void TFetch::OnTimeout() {
  const int waited = headersTaken_ ? limits_.stallTimeoutMs : limits_.connectTimeoutMs;
  RetryOrFail(headersTaken_ ? "no data for " + Seconds(waited) : "no answer within " + Seconds(waited), -1);
}

void TFetch::RetryOrFail(const std::string& reason, int retryAfterMs) {
  timer_.stop();
  DropReply();
  part_.reset();
  if (tries_ >= limits_.tries) {
    Fail(reason + " (tried " + std::to_string(tries_) + " times)");
    return;
  }
  const int usual = limits_.firstPauseMs << std::min(tries_ - 1, 16);
  pause_.start(std::min(retryAfterMs >= 0 ? retryAfterMs : usual, limits_.longestPauseMs));
}

void TFetch::Fail(const std::string& reason) {
  timer_.stop();
  pause_.stop();
  DropReply();
  part_.reset();
  done_ = true;
  error_ = target_.what + ": " + reason;
  emit Finished();
}

void TFetch::Succeed() {
  timer_.stop();
  DropReply();
  if (part_) {
    part_.reset();
    std::error_code error;
    std::filesystem::rename(PartOf(target_.file), target_.file, error);
    if (error) return Fail("cannot move " + PartOf(target_.file).string() + " into place: " + error.message());
  }
  done_ = true;
  emit Finished();
}

bool TFetch::OpenPart(bool append) {
  part_ = std::make_unique<QFile>(QString::fromStdString(PartOf(target_.file).string()));
  // Unbuffered, so what arrived is on disk even if the program is killed.
  const QIODevice::OpenMode mode =
      QIODevice::WriteOnly | QIODevice::Unbuffered | (append ? QIODevice::Append : QIODevice::Truncate);
  if (part_->open(mode)) return true;
  Fail("cannot write " + PartOf(target_.file).string() + ": " + part_->errorString().toStdString());
  return false;
}

void TFetch::DropReply() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  disconnect(reply, nullptr, this, nullptr);
  reply->abort();
  reply->deleteLater();
}

}  // namespace lumaqi
