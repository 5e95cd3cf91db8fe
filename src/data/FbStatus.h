#pragma once

// The Firebird plumbing the files of the database layer share (Connection,
// Transaction, Statement): a status object for one call and the one way a
// failed call becomes a DbError. Not for use outside src/data.
#include "FbConnection.h"

#include <firebird/Interface.h>

namespace db::fb {

// A status object released when the scope ends.
struct Status
{
    Firebird::IStatus* raw = Connection::master()->getStatus();
    Firebird::ThrowStatusWrapper w{raw};
    ~Status() { raw->dispose(); }
};

// Runs f; a Firebird call in it that fails throws the DbError of its status.
template <class F> auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        throwStatus(e.getStatus());
    }
}

} // namespace db::fb
