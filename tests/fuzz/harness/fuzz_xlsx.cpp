// libFuzzer entry for the .xlsx reader (the package read from memory).
#include "FuzzSheet.h"

#include "sheet/XlsxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzSheet(data, size, XlsxReader::readBytes);
}
