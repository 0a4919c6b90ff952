// seeds: tests/data/knowledge/make-docx-cases.py
// dictionaries: fuzz/dictionaries/xml.dict fuzz/dictionaries/zip.dict
// libFuzzer target: the DOCX reader (ZIP directory walk, raw inflate, XML runs) on arbitrary bytes.
#include "core/knowledge/DOCXText.h"

#include <cstddef>
#include <cstdint>

using namespace brivalen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)DOCXText::documentText(bytes);
    (void)DOCXText::runText(bytes);
    return 0;
}
