#pragma once

#include "shared/ui/modal.h"

#include <QImage>
#include <QList>
#include <QUrl>
#include <qcoro/qcorotask.h>

namespace orvek::ui {
class Button;
}

namespace orvek::cantieri {

// The photos of one entry (their stored files), large, one at a time, with previous and next
// (also the arrow keys). Only the photo shown is held, decoded at the size it is drawn: its
// address is asked of the archive when it is shown, its whole file fetched, decoded scaled off
// the window's thread, and let go when another is shown or the viewer closes.
class VisoreFoto : public ui::Modal {
    Q_OBJECT

public:
    // The largest the picture is drawn, in logical pixels; less on a smaller screen.
    static constexpr QSize MASSIMA{1040, 680};

    VisoreFoto(QStringList foto, int indice, QWidget* genitore = nullptr);

    int indice() const { return m_indice; }
    const QImage& immagine() const { return m_immagine; }
    ui::Button* precedente() const { return m_precedente; }
    ui::Button* successiva() const { return m_successiva; }
    void mostra(int indice);

Q_SIGNALS:
    void immagineCambiata();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QCoro::Task<void> carica(int indice);

    QSize misuraDecodifica() const;

    QStringList m_foto;
    int m_indice = 0;
    QImage m_immagine;
    QWidget* m_vista;
    ui::Button* m_precedente;
    ui::Button* m_successiva;
};

// The whole picture at an address, decoded off the UI thread to fit within `massima` (device
// pixels): the reader scales while decoding, so the full-size picture is never held.
QCoro::Task<QImage> immagineIntera(QUrl indirizzo, QSize massima);

} // namespace orvek::cantieri
