/*
 * Turns report template names into files in the reports folder, matching the file name without
 * regard to case. bul only checks that the file exists; yol adds the missing-template notice.
 */
#include "print/RaporSablonu.h"

#include "core/AppPaths.h"
#include "ui/Mesaj.h"

#include <QFileInfo>

namespace RaporSablonu {

QString beklenenYol(const QString& ad)
{
    return AppPaths::findCaseInsensitive(AppPaths::reportsDir(), ad + uzanti());
}

QString bul(const QString& ad)
{
    // A blank or whitespace-only name returns empty without looking anything up.
    if (ad.trimmed().isEmpty()) return {};
    const QString p = beklenenYol(ad);
    return QFileInfo(p).isFile() ? p : QString();
}

QString yol(QWidget* parent, const QString& ad)
{
    const QString p = bul(ad);
    if (p.isEmpty()) Mesaj::goster(parent, Mesaj::bilgiBasligi(), bulunamadiMetni(), QMessageBox::Warning);
    return p;
}

} // namespace RaporSablonu
