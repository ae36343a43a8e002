// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "comun/archivo.h"

#include "comun/archivo_en_uso.h"
#include "comun/restos_temporales.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>

namespace {

// A reader that holds a file for up to a second (overlay software reading it
// every second, an antivirus scan) must not fail the update; one that holds it
// longer gets the usual error.
constexpr int ESPERA_ARCHIVO_EN_USO_MS = 2000;
constexpr unsigned long PAUSA_ARCHIVO_EN_USO_MS = 25;

// One replacement's failure: its description, and whether another program's
// hold on the file caused it. An empty description is a success.
struct Intento
{
    QString error;
    bool archivo_en_uso = false;
};

Intento reemplazar(const QString &ruta, const QByteArray &contenido)
{
    const QStringList antes = temporales_de(ruta);
    QSaveFile archivo(ruta);
    const auto fallo = [&ruta, &archivo] {
        return Intento{ruta + QLatin1String(": ") + archivo.errorString(), false};
    };
    // Where no new file may be made but the file may be written, Qt writes it
    // in place, but only on Unix (EACCES); on Windows such a folder fails
    // every update.
    archivo.setDirectWriteFallback(true);
    // Unbuffered, so that a full disk shows up in write() and not as a short
    // file that commit() would still accept.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fallo();
    // A full disk first takes what fits without an error; only the next write
    // says why.
    for (qint64 escritos = 0; escritos < contenido.size();) {
        const qint64 n = archivo.write(contenido.constData() + escritos,
                                       contenido.size() - escritos);
        if (n <= 0) {
            Intento intento = fallo();
            archivo.cancelWriting();
            return intento;
        }
        escritos += n;
    }
    if (!archivo.commit()) {
        Intento intento = fallo();
        recoger_restos(ruta, antes, contenido.size());
        intento.archivo_en_uso = fallo_por_archivo_en_uso(archivo.error(), archivo.errorString());
        return intento;
    }
    return {};
}

} // namespace

QByteArray texto_para_disco(const QString &texto)
{
#ifdef Q_OS_WIN
    QString nativo = texto;
    return nativo.replace(u'\n', QLatin1String("\r\n")).toUtf8();
#else
    return texto.toUtf8();
#endif
}

QString escribir_archivo(const QString &ruta, const QByteArray &contenido,
                         const std::function<void()> &tras_fallo)
{
    quitar_restos();
    // A failed replacement leaves the old file whole, so trying again is safe.
    const QDeadlineTimer plazo(ESPERA_ARCHIVO_EN_USO_MS);
    for (;;) {
        const Intento intento = reemplazar(ruta, contenido);
        if (intento.error.isEmpty())
            return {};
        if (tras_fallo)
            tras_fallo();
        if (!intento.archivo_en_uso || plazo.hasExpired())
            return intento.error;
        QThread::msleep(PAUSA_ARCHIVO_EN_USO_MS);
    }
}

QString escribir_archivo_si_cambia(const QString &ruta, const QByteArray &contenido)
{
    quitar_restos();
    {
        QFile actual(ruta);
        // One byte more than expected is enough to tell a longer file apart.
        if (actual.open(QIODevice::ReadOnly) && actual.read(contenido.size() + 1) == contenido)
            return {};
    } // closed before the replacement, which Windows refuses while it is open
    return escribir_archivo(ruta, contenido);
}
