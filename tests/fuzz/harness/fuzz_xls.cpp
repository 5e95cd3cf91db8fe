// libFuzzer entry for the .xls reader.
#include "FuzzSheet.h"

#include "sheet/XlsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzSheet(data, size, XlsReader::readBytes);
}
