#include "shared/lib/csv.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace orvek {

namespace {

// A number as importoCsv writes it (1234,56; -12,50): the only field that may begin with a sign.
bool numero(const QString& testo)
{
    static const QRegularExpression NUMERO(QStringLiteral("^[-+]?[0-9]+(,[0-9]+)?$"));
    return NUMERO.match(testo).hasMatch();
}

QString campo(QString testo)
{
    // A spreadsheet runs a cell that begins with = + - or @ as a formula, and a subject or a
    // customer's name is typed by people: such a text is written with a leading apostrophe so
    // that it stays text.
    static const QString FORMULA = QStringLiteral("=+-@\t\r");
    if (!testo.isEmpty() && FORMULA.contains(testo.front()) && !numero(testo))
        testo.prepend(QLatin1Char('\''));
    static const QString SPECIALI = QStringLiteral(";\"\r\n");
    bool citato = false;
    for (const QChar c : testo) {
        if (SPECIALI.contains(c)) {
            citato = true;
            break;
        }
    }
    if (!citato)
        return testo;
    QString doppie = testo;
    doppie.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doppie + QLatin1Char('"');
}

} // namespace

QByteArray testoCsv(const QList<QStringList>& righe)
{
    QString testo;
    for (const QStringList& riga : righe) {
        for (qsizetype i = 0; i < riga.size(); ++i) {
            if (i > 0)
                testo.append(QLatin1Char(';'));
            testo.append(campo(riga.at(i)));
        }
        testo.append(QStringLiteral("\r\n"));
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + testo.toUtf8();
}

QString importoCsv(double importo)
{
    // Half a cent away from zero, as the amounts on screen; never "-0,00".
    const double centesimi = std::round(importo * 100.0);
    QString testo = QString::number(centesimi == 0 ? 0.0 : centesimi / 100.0, 'f', 2);
    testo.replace(QLatin1Char('.'), QLatin1Char(','));
    return testo;
}

QString dataCsv(const QString& iso)
{
    const QDate giorno = QDate::fromString(iso.left(10), Qt::ISODate);
    return giorno.isValid() ? giorno.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace orvek
