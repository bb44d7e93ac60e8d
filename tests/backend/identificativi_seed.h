#pragma once

#include <QString>
#include <QUuid>

// The demonstration dataset names its records "cli-1", "pre-2", …; the database wants UUIDs.
// Every seed id is the name-based UUID of the dataset's id, so the seed and the tests that
// compare the database with the dataset agree without a table.
namespace orvek::backend {

inline QString uuidDi(const QString& idDemo)
{
    static const QUuid SPAZIO(QStringLiteral("6f1c2b8e-0d5a-4c1e-9a57-3b2f8e4d7c10"));
    return QUuid::createUuidV5(SPAZIO, idDemo).toString(QUuid::WithoutBraces);
}

} // namespace orvek::backend
