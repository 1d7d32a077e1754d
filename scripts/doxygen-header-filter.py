#!/usr/bin/env python3
"""Doxygen input filter: a header's opening comment (the `//` lines after `#pragma once`)
becomes its file description, with indented lines as code examples. The headers keep
their plain comments; only the API reference reads them this way."""
import re
import sys


def code_line(body: str) -> bool:
    # "//   Toast::MakeText(...)": an example indented under the prose.
    return body.startswith("  ") and body.strip() != ""


def main() -> None:
    lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
    out = []
    i = 0
    if lines and lines[0].strip() == "#pragma once":
        out.append(lines[0])
        i = 1
        if i < len(lines) and re.match(r"^//(?!/)", lines[i]):
            out.append("/// @file")
            in_code = False
            while i < len(lines) and re.match(r"^//(?!/)", lines[i]):
                body = lines[i][2:]
                body = body[1:] if body.startswith(" ") else body
                if code_line(body) and not in_code:
                    out.append("/// @code")
                    in_code = True
                elif not code_line(body) and in_code:
                    out.append("/// @endcode")
                    in_code = False
                out.append("/// " + (body[2:] if in_code else body))
                i += 1
            if in_code:
                out.append("/// @endcode")
    out.extend(lines[i:])
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main()
