#!/usr/bin/python3
"""Kills a process that saves a large tag data file in a loop, at random moments, and checks
after each kill that the file is byte for byte the complete old or the complete new version and
passes `quorin-datafile check`.

    kill_loop.py BINARY_DIR TRIALS
"""

import os
import random
import signal
import subprocess
import sys
import tempfile
import time


def main():
    binary_dir, trials = sys.argv[1], int(sys.argv[2])
    saver = os.path.join(binary_dir, "tests", "crash_saver")
    tool = os.path.join(binary_dir, "tools", "quorin-datafile")
    work = tempfile.mkdtemp(prefix="quorin-kill-")
    target = os.path.join(work, "big.Tag")
    versions = {}
    for which in "AB":
        path = os.path.join(work, which + ".Tag")
        subprocess.run([saver, "emit", which, path], check=True)
        with open(path, "rb") as f:
            versions[which] = f.read()
        os.remove(path)
    with open(target, "wb") as f:
        f.write(versions["A"])

    rng = random.Random(int(os.environ.get("QUORIN_KILL_SEED", "0")) or None)
    seen = {"A": 0, "B": 0}
    failures = []
    for trial in range(trials):
        process = subprocess.Popen([saver, "loop", target], stdout=subprocess.PIPE)
        process.stdout.readline()  # "ready": the records are built, saving starts now
        time.sleep(rng.uniform(0.0, 0.25))
        process.send_signal(signal.SIGKILL)
        process.wait()
        process.stdout.close()
        with open(target, "rb") as f:
            data = f.read()
        which = next((k for k, v in versions.items() if v == data), None)
        if which is None:
            failures.append("trial %d: the file is neither version (%d bytes)" % (trial, len(data)))
            break
        seen[which] += 1
        check = subprocess.run([tool, "check", target], capture_output=True, text=True)
        if check.returncode != 0:
            failures.append("trial %d: check failed: %s" % (trial, check.stdout + check.stderr))
            break

    leftovers = [name for name in os.listdir(work) if name != "big.Tag"]
    print("trials: %d, old/new version found: A %d, B %d, temporary files left: %d"
          % (trials, seen["A"], seen["B"], len(leftovers)))
    for name in leftovers:
        os.remove(os.path.join(work, name))
    os.remove(target)
    os.rmdir(work)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
