#!/usr/bin/python3
"""Reads memcheck logs and reports every error whose stack passes through our own sources.

    valgrind_errors.py SOURCE_ROOT LOG_DIR

An error is ours when one of the innermost frames (after the allocator and the C library's
copying functions) lies in our sources; every stack passes through main(), so deeper frames
say nothing. Errors inside Qt, the X libraries or the C library are counted but not failed:
they are not ours to fix (known ones are suppressed in tests/valgrind.supp).
"""

import os
import re
import sys

OUR_FOLDERS = ("app", "platform", "tags", "tag_page", "language_page", "documents", "text",
               "YTabView")


def errors_of(log):
    """Yields (headline, frames) of each error or leak record of one log."""
    record = []
    for line in log:
        match = re.match(r"==\d+== ?(.*)$", line.rstrip("\n"))
        if not match:
            continue
        body = match.group(1)
        if not body.strip():
            if record:
                yield record[0], record[1:]
            record = []
        else:
            record.append(body)
    if record:
        yield record[0], record[1:]


INNERMOST = 4
RUNTIME = re.compile(r"vgpreload|/libc\.so|/libstdc\+\+\.so")


def innermost(frames):
    frames = [f for f in frames if re.match(r"\s*(at|by) 0x", f)]
    while frames and RUNTIME.search(frames[0]):
        frames = frames[1:]
    return frames[:INNERMOST]


def is_error(headline):
    return (headline.startswith(("Invalid ", "Conditional jump", "Use of uninitialised",
                                 "Syscall param", "Mismatched free", "Source and destination"))
            or "definitely lost" in headline)


def main():
    root, logs = os.path.abspath(sys.argv[1]), sys.argv[2]
    ours = tuple(os.path.join(root, folder) + os.sep for folder in OUR_FOLDERS)
    total = mine = 0
    for name in sorted(os.listdir(logs)):
        with open(os.path.join(logs, name), errors="replace") as log:
            for headline, frames in errors_of(log):
                if not is_error(headline):
                    continue
                total += 1
                if any(any(path in frame for path in ours) for frame in innermost(frames)):
                    mine += 1
                    print("%s: %s" % (name, headline))
                    for frame in frames[:12]:
                        print("    " + frame)
    print("memcheck: %d error records, %d with a frame in our code" % (total, mine))
    return 1 if mine else 0


if __name__ == "__main__":
    sys.exit(main())
