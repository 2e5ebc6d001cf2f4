#!/usr/bin/python3
"""A local stand-in for the Quran API's reciter list, surah answers and audio.

  quran_stand_in.py make ROOT [--reciter ID] [--rate HZ] [--channels N]
      writes a reciter list, one answer per carried surah and one WAV file per
      surah under ROOT, in the shapes the real service publishes (float
      numbers, absolute, protocol-relative and host-relative audio addresses,
      a placeholder segment list, a word before its verse, an end past the file).
  quran_stand_in.py serve ROOT
      serves ROOT on 127.0.0.1 at a port the system picks, printed as the first
      line; "{host}" in a .json file is replaced by 127.0.0.1:PORT. Each
      request is logged to ROOT/requests.log as "PATH RANGE STATUS".

ROOT/faults.json, read at every request, makes the server misbehave:
  {"/audio/7/078.wav": {"kind": "drop", "times": 1}, ...}
kinds: status (with "status" and "retry_after"), drop (half the body, then
the connection closes), stall (half the body, then "seconds" of silence),
long_length (a Content-Length 1000 bytes over the body). "times" counts down in ROOT/faults.state; without it the fault
stays. With "no_range": true the server ignores Range. /redirect/N/PATH
answers 302 to /redirect/N-1/PATH, /redirect/0/PATH to /PATH.
"""
import argparse
import http.server
import json
import os
import re
import socketserver
import struct
import sys
import threading
import time

VERSES = {1: 7, 78: 40, 79: 46, 80: 42, 81: 29, 82: 19, 83: 36, 84: 25, 85: 22, 86: 17, 87: 19, 88: 26,
          89: 30, 90: 20, 91: 15, 92: 21, 93: 11, 94: 8, 95: 8, 96: 19, 97: 5, 98: 8, 99: 8, 100: 11,
          101: 11, 102: 8, 103: 3, 104: 9, 105: 5, 106: 4, 107: 7, 108: 3, 109: 6, 110: 3, 111: 5,
          112: 4, 113: 5, 114: 6}
LEAD_IN_MS = 200
VERSE_MS = 500
TAIL_MS = 100


def wav(ms, rate, channels):
    frames = ms * rate // 1000
    frame = b"".join(struct.pack("<h", 3000) for _ in range(channels))
    low = b"".join(struct.pack("<h", -3000) for _ in range(channels))
    period = max(2, rate // 500)
    data = b"".join(frame if (i % period) < period // 2 else low for i in range(period)) * (frames // period)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, channels, rate,
                         rate * channels * 2, channels * 2, 16, b"data", len(data))
    return header + data


def audio_url(reciter, surah):
    path = "/audio/%d/%03d.wav" % (reciter, surah)
    # The forms seen in published answers, spread over the surahs.
    forms = ["http://{host}" + path, "//{host}" + path, path, path[1:]]
    return forms[surah % 4]


def chapter(reciter, surah, size):
    stamps = []
    for verse in range(1, VERSES[surah] + 1):
        start = LEAD_IN_MS + (verse - 1) * VERSE_MS
        words = [[1, start, start + 150], [2, start + 150, start + 300], [3, start + 300, start + VERSE_MS]]
        end = start + VERSE_MS
        # Untidy as published: a placeholder for missing segments, a first word a
        # little before its verse, the last verse ending past its file.
        if (surah, verse) == (100, 2):
            words = [[0]]
        if (surah, verse) == (80, 1):
            words[0][1] -= 40
        if (surah, verse) == (114, VERSES[114]):
            end += TAIL_MS + 30
        stamps.append({"verse_key": "%d:%d" % (surah, verse), "timestamp_from": float(start),
                       "timestamp_to": end, "duration": 0.5, "segments": words})
    return {"audio_file": {"id": float(surah), "chapter_id": surah, "file_size": float(size), "format": "wav",
                           "audio_url": audio_url(reciter, surah), "timestamps": stamps}}


def make(root, reciter, rate, channels):
    reciters = {"reciters": [
        {"id": float(reciter), "name": "Stand-in Reciter", "arabic_name": "", "style": {"name": "Murattal"},
         "qirat": {"name": "Hafs"}, "translated_name": {"name": "Stand-in Reciter", "language_name": "english"}},
        {"id": 12, "name": "Second Reciter", "translated_name": {"name": "Second", "language_name": "english"}},
        {"id": 13, "name": "", "style": None}]}
    os.makedirs(os.path.join(root, "api/v4/resources"), exist_ok=True)
    with open(os.path.join(root, "api/v4/resources/chapter_reciters"), "w") as out:
        json.dump(reciters, out)
    answers = os.path.join(root, "api/v4/chapter_recitations/%d" % reciter)
    audio = os.path.join(root, "audio/%d" % reciter)
    os.makedirs(answers, exist_ok=True)
    os.makedirs(audio, exist_ok=True)
    for surah, verses in VERSES.items():
        data = wav(LEAD_IN_MS + verses * VERSE_MS + TAIL_MS, rate, channels)
        with open(os.path.join(audio, "%03d.wav" % surah), "wb") as out:
            out.write(data)
        with open(os.path.join(answers, str(surah)), "w") as out:
            json.dump(chapter(reciter, surah, len(data)), out)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body go out in separate writes; Nagle's algorithm would hold the body back.
    disable_nagle_algorithm = True
    root = "."
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def note(self, status):
        with self.lock, open(os.path.join(self.root, "requests.log"), "a") as log:
            log.write("%s %s %d\n" % (self.path.split("?")[0], self.headers.get("Range", "-"), status))

    def setting(self, key):
        try:
            with open(os.path.join(self.root, "faults.json")) as source:
                return json.load(source).get(key)
        except (OSError, ValueError):
            return None

    def fault(self, path):
        fault = self.setting(path)
        if not fault or "times" not in fault:
            return fault
        with self.lock:
            state_file = os.path.join(self.root, "faults.state")
            try:
                with open(state_file) as source:
                    state = json.load(source)
            except (OSError, ValueError):
                state = {}
            used = state.get(path, 0)
            if used >= fault["times"]:
                return None
            state[path] = used + 1
            with open(state_file, "w") as out:
                json.dump(state, out)
        return fault

    def answer(self, status, body=b"", headers=()):
        self.note(status)
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?")[0]
        redirect = re.match(r"^/redirect/(\d+)(/.*)$", path)
        if redirect:
            hops = int(redirect.group(1))
            target = "/redirect/%d%s" % (hops - 1, redirect.group(2)) if hops > 0 else redirect.group(2)
            return self.answer(302, b"", [("Location", target)])
        no_range = self.setting("no_range")
        fault = self.fault(path) or {}
        kind = fault.get("kind")
        if kind == "status":
            headers = [("Retry-After", str(fault["retry_after"]))] if "retry_after" in fault else []
            return self.answer(fault["status"], b"busy", headers)
        file = os.path.normpath(os.path.join(self.root, path.lstrip("/")))
        if not file.startswith(os.path.abspath(self.root)) or not os.path.isfile(file):
            return self.answer(404, b'{"status": 404, "error": "Not Found"}')
        with open(file, "rb") as source:
            body = source.read()
        if file.endswith(".json") or "/api/" in path:
            body = body.replace(b"{host}", ("127.0.0.1:%d" % self.server.server_address[1]).encode())
        status, first = 200, 0
        ranged = re.match(r"^bytes=(\d+)-$", self.headers.get("Range", ""))
        if ranged and not no_range:
            if int(ranged.group(1)) >= len(body):
                return self.answer(416, b"", [("Content-Range", "bytes */%d" % len(body))])
            status, first = 206, int(ranged.group(1))
        part = body[first:]
        self.note(status)
        self.send_response(status)
        self.send_header("Accept-Ranges", "none" if no_range else "bytes")
        if status == 206:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (first, len(body) - 1, len(body)))
        self.send_header("Content-Length", str(len(part) + (1000 if kind == "long_length" else 0)))
        self.end_headers()
        if kind in ("drop", "stall", "long_length"):
            self.wfile.write(part[:len(part) // 2] if kind != "long_length" else part)
            self.wfile.flush()
            if kind == "stall":
                time.sleep(fault.get("seconds", 5))
            self.close_connection = True
            return
        self.wfile.write(part)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve(root):
    Handler.root = os.path.abspath(root)
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("command", choices=["make", "serve"])
    parser.add_argument("root")
    parser.add_argument("--reciter", type=int, default=7)
    parser.add_argument("--rate", type=int, default=8000)
    parser.add_argument("--channels", type=int, default=1)
    args = parser.parse_args()
    if args.command == "make":
        make(args.root, args.reciter, args.rate, args.channels)
    else:
        serve(args.root)


if __name__ == "__main__":
    sys.exit(main())
