#!/usr/bin/env python3
"""Lists the tests that a ctest run skipped, each with its reason, and closes
with the counts, from the JUnit file that `ctest --output-junit FILE` wrote:

    python3 scripts/ctest_summary.py FILE [TITLE]

The reason is what the test printed: for a GoogleTest test the message of
its GTEST_SKIP (the lines between "Skipped" and "[  SKIPPED ]"), for a
script test that exits with its skip code its last line of output. A skip
that gives no reason is listed as such, so that it shows. The last line is
"TITLE: N passed, N failed, N skipped" (TITLE defaults to the file's name).
"""

import os
import sys
import xml.etree.ElementTree as ET


def skip_reason(output: str) -> str:
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.endswith(": Skipped"):
            reason = []
            for following in lines[i + 1:]:
                if following.startswith("[  SKIPPED ]"):
                    break
                if following.strip():
                    reason.append(following.strip())
            return " ".join(reason)
    shown = [line.strip() for line in lines if line.strip()]
    return shown[-1] if shown else ""


def main() -> int:
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    title = sys.argv[2] if len(sys.argv) == 3 else os.path.basename(sys.argv[1])
    root = ET.parse(sys.argv[1]).getroot()
    passed = failed = 0
    skipped = []
    for case in root.iter("testcase"):
        if case.find("skipped") is not None:
            out = case.find("system-out")
            reason = skip_reason(out.text if out is not None and out.text else "")
            skipped.append((case.get("name"), reason or "(no reason given)"))
        elif case.find("failure") is not None or case.find("error") is not None:
            failed += 1
        else:
            passed += 1
    if skipped:
        print(f"{title}: skipped, with their reasons:")
        for name, reason in skipped:
            print(f"  {name}: {reason}")
    print(f"{title}: {passed} passed, {failed} failed, {len(skipped)} skipped")
    return 0


if __name__ == "__main__":
    sys.exit(main())
