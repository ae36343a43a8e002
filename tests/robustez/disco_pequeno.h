// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A tmpfs of a few pages mounted on a temporary folder, so that a full disk,
// an exhausted inode table or a read-only file system are real ones, also for
// root (who ignores permission bits). Mounting needs CAP_SYS_ADMIN; without it
// `error()` says why and the test skips.
class DiscoPequeno
{
public:
    // `opciones` as for mount -o, e.g. "size=16k,nr_inodes=2".
    explicit DiscoPequeno(const QString &opciones = QStringLiteral("size=16k"));
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno &) = delete;
    DiscoPequeno &operator=(const DiscoPequeno &) = delete;

    bool montado() const { return error_montaje.isEmpty(); }
    QString error() const { return error_montaje; }
    QDir carpeta() const { return QDir(punto.path()); }
    QString ruta(const QString &nombre) const { return punto.filePath(nombre); }

    // Fills the disk with the file RELLENO up to `paginas` free pages.
    bool dejar_libres(int paginas);
    bool volver_solo_lectura();

    static qint64 pagina();
    static inline const QString RELLENO = QStringLiteral("relleno");

private:
    QTemporaryDir punto;
    QString error_montaje;
};
