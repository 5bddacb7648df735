#!/ usr / bin / env python3
"""Checks that report files nest properly: every end tag closes the element open last, br and
meta are void, no tag outside the report's own set, nothing left open. With --xmllint, also
runs `xmllint --html --noout` on each file, whose every word is a fault (its exit code stays 0
on errors). Prints one line per fault and exits 1 when there is any."""

import subprocess
import sys
from html.parser import HTMLParser

KNOWN = {"html", "head", "meta", "title", "body", "table", "tr", "td", "strong", "i", "font",
         "h1", "h2", "h3", "h4", "h5", "br"}
VOID = {"br", "meta"}


class Checker(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.faults = []

    def fault(self, text):
        line, column = self.getpos()
        self.faults.append(f"{line}:{column}: {text}")

    def handle_starttag(self, tag, attrs):
        if tag not in KNOWN:
            self.fault(f"unknown tag <{tag}>")
        if tag not in VOID:
            self.stack.append(tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            self.fault(f"end tag of void </{tag}>")
        elif not self.stack or self.stack[-1] != tag:
            self.fault(f"</{tag}> closes <{self.stack[-1] if self.stack else 'nothing'}>")
        else:
            self.stack.pop()


def check(path):
    with open(path, "rb") as f:
        data = f.read()
    faults = []
    if data.startswith(b"\xef\xbb\xbf"):
        faults.append("byte-order mark")
    if b"\n" in data.replace(b"\r\n", b""):
        faults.append("line end without CR")
    checker = Checker()
    checker.feed(data.decode("utf-8"))
    checker.close()
    faults += checker.faults
    if checker.stack:
        faults.append("left open: " + " ".join(checker.stack))
    return [f"{path}: {fault}" for fault in faults]


def xmllint(path):
    run = subprocess.run(["xmllint", "--html", "--noout", path], capture_output=True, text=True)
    said = (run.stdout + run.stderr).strip()
    return [f"{path}: xmllint: {said}"] if said or run.returncode != 0 else []


def main():
    args = sys.argv[1:]
    use_xmllint = "--xmllint" in args
    faults = []
    for path in [a for a in args if a != "--xmllint"]:
        faults += check(path)
        if use_xmllint:
            faults += xmllint(path)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
