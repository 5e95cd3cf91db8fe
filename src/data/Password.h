#pragma once

#include <QString>

// Cashier passwords are kept as salted argon2id hashes. A plain value found in
// an older database is still accepted by direct comparison, so a shop keeps
// working until each password is saved again.
namespace Password {

QString hash(const QString& plain);
bool isHash(const QString& stored);
bool verify(const QString& stored, const QString& typed);

} // namespace Password
