#pragma once
// The catalogs compiled from po/*.po at build time (po/catalogs.py writes
// their source).
#include <cstddef>

namespace plot::detail {

// A text's translation: one form, or the forms of a counted text in the
// order of the language's plural rule.
struct CatalogEntry {
    const char* german;  // the singular of a counted text
    const char* const* forms;
    std::size_t formCount;
};

struct Catalog {
    const char* code;
    unsigned long (*plural)(unsigned long n);
    const CatalogEntry* entries;  // in the order of strcmp on german
    std::size_t size;
};

extern const Catalog catalogs[];
extern const std::size_t catalogCount;

} // namespace plot::detail
