#pragma once

#include "shared/nhost/archivio.h"
#include "shared/records/records.h"

#include <QAbstractButton>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;

namespace orvek::ui {
class Button;
class FlowLayout;
} // namespace orvek::ui

namespace orvek::cantieri {

class VisoreFoto;

// A picture decoded at the size it is shown: the reader scales while decoding, so a large photo
// never lives whole in memory. `lato` is the square's side in device pixels; the picture covers
// it and is cropped to it. A null image when the bytes are no picture.
QImage decodificaMiniatura(const QByteArray& byte, int lato);

// Decoded thumbnails kept for the process, by stored-file id and side: a whole journal's (300
// and more) fit, so a journal shown again asks the archive for nothing. Emptied when the active
// archive changes, since ids belong to their archive.
namespace cacheMiniature {
inline constexpr qsizetype CAPIENZA_KB = 64 * 1024;
const QImage* cerca(const QString& fileId, int lato);
int quante();
} // namespace cacheMiniature

// A small round button over a thumbnail's corner that takes the photo off its entry.
class PulsanteRimuoviFoto : public QAbstractButton {
    Q_OBJECT

public:
    explicit PulsanteRimuoviFoto(QWidget* genitore = nullptr);
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

// One photo, 80 by 80, the picture cropped to fill; blank until its picture is known. The
// picture is asked (from the cache, else the archive at this size) when the thumbnail is first
// drawn, so only the photos in view are loaded, and those scrolled into view next.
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
    // The side of the picture in device pixels.
    int lato() const;
    // The loader skipped it, out of view by its turn: it asks again when drawn again.
    void rinvia() { m_chiesta = false; }
    QSize sizeHint() const override { return {LATO, LATO}; }

Q_SIGNALS:
    void rimozioneRichiesta(const QString& idAllegato);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QString m_id;
    QString m_fileId;
    QImage m_immagine;
    bool m_chiesta = false;
    PulsanteRimuoviFoto* m_rimuovi;
};

// The photos of one journal entry: thumbnails, the button that adds more, and a drop zone for
// picture files. Every role may add and remove.
class FotoGiornale : public QWidget {
    Q_OBJECT

public:
    FotoGiornale(QString cantiereId, QString voceId, const QList<AllegatoGiornale>& allegati,
                 QWidget* genitore = nullptr);

    // The entry's photos as read again.
    void impostaAllegati(const QList<AllegatoGiornale>& allegati);

    ui::Button* aggiungi() const { return m_aggiungi; }
    QList<MiniaturaFoto*> miniature() const;
    QLabel* erroreCaricamento() const { return m_errore; }
    bool trascinamento() const { return m_trascinamento; }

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
    void aggiornaPulsante();

    QString m_cantiereId;
    QString m_voceId;
    QList<AllegatoGiornale> m_allegati;
    int m_caricamenti = 0;
    bool m_trascinamento = false;
    QWidget* m_fila;
    ui::FlowLayout* m_rigaMiniature;
    ui::Button* m_aggiungi;
    QLabel* m_errore;
    QPointer<VisoreFoto> m_visore;
};

} // namespace orvek::cantieri
