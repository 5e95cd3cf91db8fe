#pragma once

#include <QString>
#include <xlsxwriter.h>

// libxlsxwriter, loaded when the first .xlsx file is written.
//
// It is not linked into the program: libxlsxwriter writes its zip through
// minizip (zipOpen, zipWriteInFileInZip ...), and QuaZip, which the program
// reads .xlsx files with, exports functions of the same names with other
// arguments. Linked together, either libxlsxwriter calls QuaZip's functions
// or QuaZip calls minizip's, and the program crashes. Loaded with its own
// symbol scope first, libxlsxwriter finds its own minizip and QuaZip keeps its
// own functions.
struct XlsxWriterLib
{
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;

    // The loaded library, or null with a Turkish message in *error.
    static const XlsxWriterLib* get(QString* error);
};
