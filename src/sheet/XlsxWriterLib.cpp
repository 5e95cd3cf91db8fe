/*
 * Loads libxlsxwriter once per process on first use and hands out a table of its function
 * pointers. The mutex makes the first call's attempt happen once even when several threads ask,
 * and every later call returns that same outcome, the table or the stored message.
 */
#include "XlsxWriterLib.h"

#include <QMutex>
#include <dlfcn.h>

const XlsxWriterLib* XlsxWriterLib::get(QString* error)
{
    static QMutex mutex;
    static XlsxWriterLib lib;
    static bool tried = false;
    static bool ok = false;
    static QString why;
    QMutexLocker lock(&mutex);
    if (!tried) {
        tried = true;
        void* h = nullptr;
        // The versioned library name is tried first, then the unversioned one.
        for (const char* name : {"libxlsxwriter.so.4", "libxlsxwriter.so"}) {
            h = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
            if (h) break;
        }
        if (!h) {
            why = QStringLiteral(".xlsx yazıcısı (libxlsxwriter) yüklenemedi: %1")
                      .arg(QString::fromLocal8Bit(dlerror()));
        } else {
            auto load = [&](auto& fn, const char* symbol) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, symbol));
                return fn != nullptr;
            };
            // The && chain stops at the first missing symbol, so dlerror then describes that one.
            ok = load(lib.workbook_new_opt, "workbook_new_opt") &&
                 load(lib.workbook_add_worksheet, "workbook_add_worksheet") &&
                 load(lib.worksheet_write_string, "worksheet_write_string") &&
                 load(lib.worksheet_write_number, "worksheet_write_number") &&
                 load(lib.workbook_add_format, "workbook_add_format") &&
                 load(lib.format_set_num_format, "format_set_num_format") &&
                 load(lib.workbook_close, "workbook_close") && load(lib.lxw_strerror, "lxw_strerror");
            if (!ok)
                why = QStringLiteral(".xlsx yazıcısı (libxlsxwriter) eksik: %1")
                          .arg(QString::fromLocal8Bit(dlerror()));
        }
    }
    if (!ok) {
        if (error) *error = why;
        return nullptr;
    }
    return &lib;
}
