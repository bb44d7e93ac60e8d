#pragma once

#include "shared/nhost/archivio.h"
#include "shared/records/records.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QLabel;

namespace orvek::ui {
class Button;
}

namespace orvek::cantieri {

class VisoreFoto;

// A picture decoded at the size it is shown: the reader scales while decoding, so a large photo
// never lives whole in memory. `lato` is the square's side in device pixels; the picture covers
// it (its shorter side equals `lato`). A null image when the bytes are no picture.
QImage decodificaMiniatura(const QByteArray& byte, int lato);

// The bytes behind a display address: the archive's own memory first, else the network.
QCoro::Task<QByteArray> byteDiIndirizzo(QUrl indirizzo);

// The same, off the UI thread, and kept in a small cache by stored-file id.
QCoro::Task<QImage> miniaturaDi(QString fileId, QUrl indirizzo, int lato);

// A small round button over a thumbnail's corner that takes the photo off its entry.
class PulsanteRimuoviFoto : public QAbstractButton {
    Q_OBJECT

public:
    explicit PulsanteRimuoviFoto(QWidget* genitore = nullptr);
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

// One photo, 80 by 80, the picture cropped to fill; blank until its picture is known.
class MiniaturaFoto : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int LATO = 80;

    MiniaturaFoto(const AllegatoGiornale& allegato, QWidget* genitore = nullptr);
    const QString& idAllegato() const { return m_id; }
    const QString& fileId() const { return m_fileId; }
    PulsanteRimuoviFoto* rimuovi() const { return m_rimuovi; }
    const QImage& immagine() const { return m_immagine; }
    void impostaImmagine(const QImage& immagine);
    QSize sizeHint() const override { return {LATO, LATO}; }

Q_SIGNALS:
    void rimozioneRichiesta(const QString& idAllegato);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void aggiornaRimuovi();

    QString m_id;
    QString m_fileId;
    QImage m_immagine;
    PulsanteRimuoviFoto* m_rimuovi;
};

// The photos of one journal entry: thumbnails, the button that adds more, and a drop zone for
// picture files. Every role may add and remove.
class FotoGiornale : public QWidget {
    Q_OBJECT

public:
    FotoGiornale(QString cantiereId, QString voceId, const QList<AllegatoGiornale>& allegati,
                 QWidget* genitore = nullptr);

    // The entry's photos as read again; the display addresses are asked anew.
    void impostaAllegati(const QList<AllegatoGiornale>& allegati);

    ui::Button* aggiungi() const { return m_aggiungi; }
    QList<MiniaturaFoto*> miniature() const;
    QLabel* erroreCaricamento() const { return m_errore; }
    bool trascinamento() const { return m_trascinamento; }
    // Display address of each stored file, once all were asked.
    const QHash<QString, QUrl>& indirizzi() const { return m_indirizzi; }

    // The open viewer, while there is one.
    VisoreFoto* visore() const;
    void apriVisore(int indice);

    // Reads the files off the window's thread, then stores each and attaches it to the entry,
    // all at once, each on its own.
    QCoro::Task<void> carica(QStringList percorsi);

protected:
    void paintEvent(QPaintEvent*) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dragLeaveEvent(QDragLeaveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    void scegli();
    QCoro::Task<void> caricaFile(FileDaCaricare file);
    QCoro::Task<void> rimuovi(QString idAllegato);
    QCoro::Task<void> chiediIndirizzi();
    QCoro::Task<void> mostraMiniatura(QPointer<MiniaturaFoto> miniatura, QUrl indirizzo);
    void aggiornaPulsante();

    QString m_cantiereId;
    QString m_voceId;
    QList<AllegatoGiornale> m_allegati;
    QHash<QString, QUrl> m_indirizzi;
    // Grows at each change of the photos: answers for an older list are dropped.
    int m_generazione = 0;
    int m_caricamenti = 0;
    bool m_trascinamento = false;
    QWidget* m_fila;
    QHBoxLayout* m_rigaMiniature;
    ui::Button* m_aggiungi;
    QLabel* m_errore;
    QPointer<VisoreFoto> m_visore;
};

} // namespace orvek::cantieri
