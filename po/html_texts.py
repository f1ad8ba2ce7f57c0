"""The texts of an HTML page that its script translates: those of every
element marked data-t, and the attribute named by data-t-attribute where
an element has one (its value is the German text).

html_texts.py PAGE...: the texts as a PO template's entries, for the
catalogs' template (po/update.sh)."""
import html.parser
import sys


class Texts(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.found = []      # (text, line)
        self.open = []       # [tag, text pieces, line] of marked elements

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "data-t-attribute" in attrs:
            self.found.append((attrs[attrs["data-t-attribute"]], self.getpos()[0]))
        if "data-t" in attrs:
            self.open.append([tag, [], self.getpos()[0]])

    def handle_endtag(self, tag):
        if self.open and self.open[-1][0] == tag:
            _, pieces, line = self.open.pop()
            self.found.append((" ".join("".join(pieces).split()), line))

    def handle_data(self, data):
        if self.open:
            self.open[-1][1].append(data)


def texts(path):
    parser = Texts()
    with open(path, encoding="utf-8") as f:
        parser.feed(f.read())
    return parser.found


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


if __name__ == "__main__":
    print('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n')
    for path in sys.argv[1:]:
        for text, line in texts(path):
            print("#: %s:%d\nmsgid %s\nmsgstr \"\"\n" % (path, line, quoted(text)))
