#!/usr/bin/env python3
"""CHANGELOG.md and the Debian changelog in step: the same releases in the
same order, each with the same lines, the newest at the project's version.

    changelogs_test.py <project version> <source dir>
"""
import re
import sys
from pathlib import Path


def unwrap(lines):
    """The entries of a list whose items may wrap onto indented lines."""
    items = []
    for line in lines:
        if re.match(r"^\s*[-*] ", line):
            items.append(re.sub(r"^\s*[-*] ", "", line).strip())
        elif line.strip() and items:
            items[-1] += " " + line.strip()
    return items


def markdown_releases(text):
    releases = []
    for block in re.split(r"^## ", text, flags=re.M)[1:]:
        heading, _, body = block.partition("\n")
        match = re.match(r"(\d+\.\d+\.\d+) \(\d{4}-\d{2}-\d{2}\)$", heading.strip())
        if heading.strip() == "Unreleased":
            continue
        if not match:
            sys.exit(f"FAIL: CHANGELOG.md: a release heading is '## x.y.z (yyyy-mm-dd)': {heading}")
        releases.append((match.group(1), unwrap(body.splitlines())))
    return releases


def debian_releases(text):
    releases = []
    for block in re.split(r"^(?=velmora \()", text, flags=re.M):
        if not block.strip():
            continue
        head, _, body = block.partition("\n")
        match = re.match(r"velmora \(([^)]+)\) ", head)
        if not match:
            sys.exit(f"FAIL: packaging/debian/changelog: an entry starts 'velmora (x.y.z) ': {head}")
        lines = [line for line in body.splitlines() if not line.startswith(" -- ")]
        releases.append((match.group(1), unwrap(lines)))
    return releases


def main():
    version, source = sys.argv[1], Path(sys.argv[2])
    markdown = markdown_releases((source / "CHANGELOG.md").read_text())
    debian = debian_releases((source / "packaging/debian/changelog").read_text())
    failures = []
    if not debian or debian[0][0] != version:
        failures.append(f"the Debian changelog's newest entry is not {version}")
    if not markdown or markdown[0][0] != version:
        failures.append(f"CHANGELOG.md's newest release is not {version}")
    if [v for v, _ in markdown] != [v for v, _ in debian]:
        failures.append(f"the releases differ: CHANGELOG.md {[v for v, _ in markdown]}, "
                        f"Debian {[v for v, _ in debian]}")
    for (release, ours), (_, theirs) in zip(markdown, debian):
        if ours != theirs:
            failures.append(f"{release}: the lines differ:\n  CHANGELOG.md {ours}\n  Debian {theirs}")
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"changelogs: {len(markdown)} releases in step, the newest {version}")


main()
