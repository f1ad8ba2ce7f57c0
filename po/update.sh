#!/usr/bin/env bash
# The template of the catalogs (po/wellenlehre.pot) extracted anew from
# the sources, and every language's PO file brought up to date with it.
# With --check it changes nothing and fails where the template differs
# from the sources' texts or a catalog lacks a translation (a test runs
# it; msgfmt --check in the build checks placeholders and plural forms).
# run: bash po/update.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
template=po/wellenlehre.pot
if [ "${1:-}" = --check ]; then
  template=$(mktemp --suffix=.pot)
  trap 'rm -f "$template"' EXIT
fi
sources=$(git ls-files --cached --others --exclude-standard 'plot/*.cpp' 'plot/*.h' 'wavesum/*.cpp' 'waveprint/*.cpp' | sort)
# shellcheck disable=SC2086
xgettext --language=C++ --qt --from-code=UTF-8 --add-comments=TRANSLATORS: --no-wrap --sort-by-file \
  --keyword= --keyword=Tr --keyword=Mark --keyword=TrN:1,2 \
  --flag=Tr:1:qt-format --flag=Mark:1:qt-format --flag=TrN:1:qt-plural-format --flag=TrN:2:qt-plural-format \
  --package-name=wellenlehre -o "$template" $sources
# The menu entries' names, comments and keywords and the metainfo's texts.
xgettext --from-code=UTF-8 --no-wrap --sort-by-file --join-existing -o "$template" \
  data/*.desktop data/*.metainfo.xml
# The start page's marked texts (po/html_texts.py).
start_page=$(mktemp --suffix=.pot)
python3 po/html_texts.py site/index.html.in | msguniq --no-wrap -o "$start_page"
msgcat --no-wrap --use-first -o "$template" "$template" "$start_page"
rm -f "$start_page"
if [ "${1:-}" = --check ]; then
  # The same texts both ways; then every one translated in every catalog.
  msgcmp --use-untranslated po/wellenlehre.pot "$template"
  msgcmp --use-untranslated "$template" po/wellenlehre.pot
  for po in po/*.po; do
    msgcmp "$po" po/wellenlehre.pot
  done
  echo "catalogs: $(ls po/*.po | wc -l) complete, template up to date"
  exit 0
fi
for po in po/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --no-wrap "$po" "$template"
done
