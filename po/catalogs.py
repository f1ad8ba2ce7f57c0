"""Writes the C++ source of the catalogs from compiled message catalogs
(.mo files that msgfmt --check made from the PO files), one a language,
named after it, with the texts that the template (TEMPLATE.pot) finds in
the programs' sources, not those of the menu entries or the start page:
catalogs.py OUT.cpp TEMPLATE.pot xx.mo ...

With --page PAGE.html, a JSON object instead, for the page's script: for
each language its name in itself, its direction and the translations of
the page's marked texts (po/html_texts.py):
catalogs.py --page PAGE.html OUT.json xx.mo ...

A fuzzy or untranslated text is left out, so that it shows in German. The
plural rule of the PO file's header is a C expression, compiled as it
stands."""
import ast
import gettext
import json
import os
import re
import sys


def literal(text):
    """A C++ string literal of the UTF-8 bytes, in pieces that no escape
    runs into."""
    out = []
    for byte in text.encode("utf-8"):
        if byte in (0x22, 0x5C):
            out.append("\\" + chr(byte))
        elif 0x20 <= byte < 0x7F and chr(byte) != "?":
            out.append(chr(byte))
        else:
            out.append('\\%03o' % byte)
    return '"' + "".join(out) + '"'


def catalog(path):
    with open(path, "rb") as f:
        translations = gettext.GNUTranslations(f)
    header = translations.info()
    rule = re.search(r"plural\s*=\s*(.*?);?\s*$", header.get("plural-forms", "plural=(n != 1);"))
    if not rule or not re.fullmatch(r"[n0-9\s()%<>=!&|?:+\-*/]+", rule.group(1)):
        sys.exit("%s: a plural rule that is no plain C expression" % path)
    entries = {}
    for key, text in translations._catalog.items():
        if key == "":
            continue
        german, form = (key, 0) if isinstance(key, str) else key
        entries.setdefault(german, {})[form] = text
    return rule.group(1), {k: [v[i] for i in sorted(v)] for k, v in entries.items() if all(v.values())}


def write(out, text):
    if not os.path.exists(out) or open(out, encoding="utf-8").read() != text:
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)


def page_texts(page, out, mo_files):
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from html_texts import texts
    wanted = {text for text, _ in texts(page)}
    languages = {}
    for path in sorted(mo_files):
        entries = catalog(path)[1]
        one = lambda german: entries.get(german, [german])[0]
        languages[os.path.splitext(os.path.basename(path))[0]] = {
            "name": one("Deutsch"), "dir": "rtl" if one("default:LTR") == "default:RTL" else "ltr",
            "texts": {german: entries[german][0] for german in sorted(wanted) if german in entries}}
    write(out, json.dumps(languages, ensure_ascii=False, sort_keys=True))


def program_texts(template):
    """The texts of the template found in C++ sources."""
    texts = set()
    with open(template, encoding="utf-8") as f:
        for entry in f.read().split("\n\n"):
            lines = entry.split("\n")
            sources = [ref.split(":")[0] for line in lines if line.startswith("#: ") for ref in line[3:].split()]
            if not any(source.endswith((".cpp", ".h")) for source in sources):
                continue
            start = next(i for i, line in enumerate(lines) if line.startswith("msgid "))
            pieces = [lines[start][len("msgid "):]]
            for line in lines[start + 1:]:
                if not line.startswith('"'):
                    break
                pieces.append(line)
            texts.add("".join(ast.literal_eval(piece) for piece in pieces))
    return texts


def main(out, template, mo_files):
    wanted = program_texts(template)
    parts = ["// Made by po/catalogs.py from po/*.po: not to be edited.",
             '#include "catalog.h"', "", "namespace plot::detail {", "namespace {"]
    table = []
    for index, path in enumerate(sorted(mo_files)):
        code = os.path.splitext(os.path.basename(path))[0]
        rule, entries = catalog(path)
        ordered = sorted(((k, v) for k, v in entries.items() if k in wanted), key=lambda item: item[0].encode("utf-8"))
        for n, (german, forms) in enumerate(ordered):
            parts.append("const char* const f%d_%d[] = { %s };" % (index, n, ", ".join(map(literal, forms))))
        parts.append("const CatalogEntry e%d[] = {" % index)
        parts += ["    { %s, f%d_%d, %d }," % (literal(german), index, n, len(forms))
                  for n, (german, forms) in enumerate(ordered)]
        parts.append("    { nullptr, nullptr, 0 },\n};")
        parts.append("unsigned long p%d(unsigned long n) { return (unsigned long)(%s); }" % (index, rule))
        table.append("    { %s, p%d, e%d, %d }," % (literal(code), index, index, len(ordered)))
    parts += ["} // namespace", "", "const Catalog catalogs[] = {"] + table + ["    { nullptr, nullptr, nullptr, 0 },", "};"]
    parts.append("const std::size_t catalogCount = %d;" % len(table))
    parts.append("} // namespace plot::detail")
    write(out, "\n".join(parts) + "\n")


if __name__ == "__main__":
    if sys.argv[1] == "--page":
        page_texts(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        main(sys.argv[1], sys.argv[2], sys.argv[3:])
