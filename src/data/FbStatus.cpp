/*
 * Turns a failed Firebird status into a DbError holding the formatted server message and every
 * isc_arg_gds code of its error vector, in order.
 */
#include "FbStatus.h"

#include <ibase.h>

using namespace Firebird;

namespace db {

namespace {

std::vector<long> codesOf(IStatus* status)
{
    std::vector<long> codes;
    const intptr_t* v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t type = v[0];
        if (type == isc_arg_gds) codes.push_back(static_cast<long>(v[1]));
        // A cstring argument takes three slots (type, length, pointer); every other type takes
        // two.
        v += (type == isc_arg_cstring) ? 3 : 2;
    }
    return codes;
}

QString textOf(IStatus* status)
{
    char buf[2048] = {0};
    Connection::master()->getUtilInterface()->formatStatus(buf, sizeof buf - 1, status);
    return QString::fromUtf8(buf).trimmed();
}

} // namespace

[[noreturn]] void throwStatus(IStatus* status)
{
    throw DbError::fromServer(textOf(status), codesOf(status));
}

} // namespace db
