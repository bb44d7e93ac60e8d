#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// Reads a PDF back as a user's tools would, with poppler's command-line programs. The paths of
// the programs come from the build (PDFTOTEXT, PDFINFO, PDFFONTS, PDFIMAGES).
namespace orvek::test {

struct CarattereLetto {
    QString nome;
    QString tipo;
    QString codifica;
    bool incorporato = false;
};

// A word and its box, in points from the top-left corner of its page.
struct ParolaLetta {
    QString testo;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

class PdfLetto {
public:
    explicit PdfLetto(const QByteArray& pdf) : m_cartella(std::make_shared<QTemporaryDir>())
    {
        m_percorso = m_cartella->filePath(QStringLiteral("documento.pdf"));
        QFile file(m_percorso);
        m_valido = m_cartella->isValid() && file.open(QIODevice::WriteOnly) &&
                   file.write(pdf) == pdf.size();
    }

    bool valido() const { return m_valido; }

    // pdftotext -layout; `pagina` 0 means all pages, which are separated by form feeds.
    QString testo(int pagina = 0) const
    {
        QStringList argomenti{QStringLiteral("-layout"), QStringLiteral("-enc"),
                              QStringLiteral("UTF-8")};
        if (pagina > 0)
            argomenti << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
                      << QString::number(pagina);
        return esegui(QStringLiteral(PDFTOTEXT), argomenti << m_percorso << QStringLiteral("-"));
    }

    // The text in the order it was drawn, all blanks made single spaces: a paragraph wrapped
    // over several lines reads as one sentence again.
    QString testoContinuo() const
    {
        QString t = esegui(QStringLiteral(PDFTOTEXT),
                           {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                            m_percorso, QStringLiteral("-")});
        t.replace(QChar(0x00A0), QLatin1Char(' '));
        return t.simplified();
    }

    // A field of pdfinfo ("Title", "Author", "Subject", "Pages", "Page size", "PDF version").
    QString info(const QString& campo) const
    {
        const QString uscita = esegui(
            QStringLiteral(PDFINFO), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), m_percorso});
        for (const QString& riga : uscita.split(QLatin1Char('\n'))) {
            if (riga.startsWith(campo + QLatin1Char(':')))
                return riga.mid(campo.size() + 1).trimmed();
        }
        return QStringLiteral("<assente>");
    }

    int pagine() const { return info(QStringLiteral("Pages")).toInt(); }

    QList<CarattereLetto> caratteri() const
    {
        // Fixed columns: name 36, type 17, encoding 16, then emb.
        QList<CarattereLetto> caratteri;
        const QStringList righe =
            esegui(QStringLiteral(PDFFONTS), {m_percorso}).split(QLatin1Char('\n'));
        for (qsizetype i = 2; i < righe.size(); ++i) {
            const QString& r = righe[i];
            if (r.size() < 75)
                continue;
            caratteri.append({r.mid(0, 36).trimmed(), r.mid(37, 17).trimmed(),
                              r.mid(55, 16).trimmed(), r.mid(72, 3).trimmed() == u"yes"});
        }
        return caratteri;
    }

    // Each image drawn, as "type object" from pdfimages -list: "image 7", "smask 8", ...
    QStringList immagini() const
    {
        QStringList disegnate;
        const QStringList righe =
            esegui(QStringLiteral(PDFIMAGES), {QStringLiteral("-list"), m_percorso})
                .split(QLatin1Char('\n'));
        for (qsizetype i = 2; i < righe.size(); ++i) {
            const QStringList colonne = righe[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (colonne.size() > 10)
                disegnate.append(colonne[2] + QLatin1Char(' ') + colonne[10]);
        }
        return disegnate;
    }

    // The words of a page with their boxes (pdftotext -bbox).
    QList<ParolaLetta> parole(int pagina) const
    {
        const QString html =
            esegui(QStringLiteral(PDFTOTEXT),
                   {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                    QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                    QString::number(pagina), m_percorso, QStringLiteral("-")});
        static const QRegularExpression parola(QStringLiteral(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
            "([^<]*)</word>"));
        QList<ParolaLetta> parole;
        for (const auto& m : parola.globalMatch(html)) {
            parole.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                           m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        return parole;
    }

    // The first word reading exactly `testo` on the page, if any.
    std::optional<ParolaLetta> parola(int pagina, const QString& testo) const
    {
        for (const ParolaLetta& p : parole(pagina)) {
            if (p.testo == testo)
                return p;
        }
        return std::nullopt;
    }

    // Whether the tools read the file without complaint.
    bool leggibile() const
    {
        QProcess p;
        p.start(QStringLiteral(PDFINFO), {m_percorso});
        return p.waitForFinished(30000) && p.exitCode() == 0 && p.readAllStandardError().isEmpty();
    }

private:
    static QString esegui(const QString& programma, const QStringList& argomenti)
    {
        QProcess p;
        p.start(programma, argomenti);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("<errore di %1: %2>")
                .arg(programma, QString::fromUtf8(p.readAllStandardError()));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::shared_ptr<QTemporaryDir> m_cartella;
    QString m_percorso;
    bool m_valido = false;
};

// The lines of a text with the no-break spaces of amounts as plain spaces.
inline QString conSpaziSemplici(QString testo)
{
    testo.replace(QChar(0x00A0), QLatin1Char(' '));
    return testo;
}

} // namespace orvek::test
