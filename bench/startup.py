#!/usr/bin/python3
"""Start-up time to the first painted frame, the editor beside a minimal Qt 6 window.

Both programs are started in turn on one Xvfb server; for each run the clock starts just
before the process is spawned and stops when a pixel in the middle of its window differs from
the screen's background, polled every 2 ms through the X connection. Prints the median and the
spread of each and their ratio.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "system",
    "e2e"))
import harness  # noqa: E402


def first_frame_ms(session, argv, title, env):
    root = session.x.screen().root
    before = session.pixel(410, 290)
    start = time.monotonic()
    process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        window = harness.wait_until(lambda: (session.find_windows(title) or [None])[0],
                                    timeout=20, interval=0.002, what=title)
        x, y, w, h = session.geometry(window)
        cx, cy = x + w // 2, y + h // 2
        harness.wait_until(lambda: session.pixel(cx, cy) != before, timeout=20,
                           interval=0.002, what="first frame of " + title)
        elapsed = (time.monotonic() - start) * 1000.0
    finally:
        process.terminate()
        process.wait()
    # Let the window vanish before the next run samples the background.
    harness.wait_until(lambda: not session.find_windows(title), timeout=10, what="unmapped")
    del root
    return elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--editor", default=harness.editor_binary())
    parser.add_argument("--json", help="also write the runs to this file")
    parser.add_argument("--minimal",
                        default=os.path.join(harness.binary_dir(), "bench", "minimal_qt_window"))
    args = parser.parse_args()

    editor, minimal = [], []
    with harness.Session(accessibility=False, session_bus=True) as session:
        env = dict(session.env)
        # One warm-up run each, so that both start with the same file cache.
        first_frame_ms(session, [args.editor], harness.EDITOR_TITLE, env)
        first_frame_ms(session, [args.minimal], "Minimal Qt window", env)
        for _ in range(args.runs):
            editor.append(first_frame_ms(session, [args.editor], harness.EDITOR_TITLE, env))
            minimal.append(first_frame_ms(session, [args.minimal], "Minimal Qt window", env))

    def describe(values):
        return "median %.1f ms (min %.1f, max %.1f)" % (
            statistics.median(values), min(values), max(values))

    ratio = statistics.median(editor) / statistics.median(minimal)
    print("runs: %d each, interleaved" % args.runs)
    print("editor:     " + describe(editor))
    print("minimal Qt: " + describe(minimal))
    print("ratio:      %.2f (goal: at most 1.3)" % ratio)
    if args.json:
        import json
        with open(args.json, "w") as out:
            json.dump({"editor_ms": editor, "minimal_ms": minimal}, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
