#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

// A throw-away home folder for the duration of a test class: Documents and Downloads resolve
// inside it, so no test ever writes into the real user's folders.
namespace orvek::test {

class CasaDiProva {
public:
    CasaDiProva()
        : m_percorso(QDir(m_cartella.path()).canonicalPath()), m_homePrecedente(qgetenv("HOME"))
    {
        qputenv("HOME", m_percorso.toLocal8Bit());
    }
    ~CasaDiProva() { qputenv("HOME", m_homePrecedente); }

    CasaDiProva(const CasaDiProva&) = delete;
    CasaDiProva& operator=(const CasaDiProva&) = delete;

    bool valida() const { return m_cartella.isValid() && !m_percorso.isEmpty(); }
    QString percorso() const { return m_percorso; }
    QString percorso(const QString& relativo) const { return m_percorso + u'/' + relativo; }

    // Empties the home folder, keeping the folder itself; links are removed, never followed.
    bool svuota() const
    {
        if (!valida())
            return false;
        bool riuscito = true;
        const auto voci = QDir(m_percorso)
                              .entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                             QDir::NoDotAndDotDot);
        for (const QFileInfo& voce : voci) {
            riuscito &= voce.isDir() && !voce.isSymLink()
                            ? QDir(voce.filePath()).removeRecursively()
                            : QFile::remove(voce.filePath());
        }
        return riuscito;
    }

private:
    QTemporaryDir m_cartella;
    QString m_percorso;
    QByteArray m_homePrecedente;
};

} // namespace orvek::test
