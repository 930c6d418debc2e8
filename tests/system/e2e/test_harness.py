#!/usr/bin/python3
"""The harness itself: what a test's failure says when the program under test dies, and that
the program's standard error never stalls it."""

import io
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402


def shell_session(script):
    return harness.Session(program="/bin/sh", args=["-c", script], accessibility=False,
                           window_manager=False)


class ProgramEnd(unittest.TestCase):
    def test_a_failed_wait_tells_how_the_program_died_and_what_it_said_last(self):
        # No core file of the shell left behind.
        script = ("ulimit -c 0; echo opening the panel >&2; echo about to crash >&2; "
                  "kill -SEGV $$")
        with shell_session(script) as session:
            session.start()
            session.app.wait(timeout=10)
            with self.assertRaises(TimeoutError) as failure:
                harness.wait_until(lambda: False, timeout=0.1, what="the dialog")
            message = str(failure.exception)
            self.assertIn("timed out waiting for the dialog", message)
            self.assertIn("killed by SIGSEGV", message)
            self.assertIn("about to crash", message)

    def test_any_failure_tells_that_the_program_died(self):
        # As a test that failed on an accessibility call would: not through a wait.
        test = unittest.FunctionTestCase(lambda: self.fail("no such object"))
        result = harness._ResultWithProgramEnds(io.StringIO(), True, 1)
        with shell_session("ulimit -c 0; echo last words >&2; kill -ABRT $$") as session:
            session.start()
            session.app.wait(timeout=10)
            test.run(result)
        self.assertEqual(len(result.failures), 1)
        self.assertIn("no such object", result.failures[0][1])
        self.assertIn("killed by SIGABRT", result.failures[0][1])
        self.assertIn("last words", result.failures[0][1])

    def test_a_program_ended_by_the_harness_is_no_failure_to_report(self):
        with shell_session("exec sleep 60") as session:
            session.start()
            self.assertIsNone(session.program_ended())
            session.terminate(session.app)
            session.app.wait(timeout=10)
            self.assertIsNone(session.program_ended())

    def test_much_standard_error_does_not_stall_the_program(self):
        # More than a pipe holds, then a line on standard output.
        script = "head -c 300000 /dev/zero | tr '\\0' x >&2; echo done"
        with shell_session(script) as session:
            session.start()
            output = harness.Output(session.app.stdout)
            self.assertEqual(output.next_line(timeout=10), "done")
            code, _, err = session.app_output(timeout=10)
            self.assertEqual(code, 0)
            self.assertEqual(len(err), 300000)


if __name__ == "__main__":
    harness.main_guard(unittest.main)
