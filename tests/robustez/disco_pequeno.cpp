// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "disco_pequeno.h"

#include <QFile>

#include <cerrno>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// In a mount namespace of its own the test leaves no mount behind, even when
// it crashes. Where that is not allowed the mounts are shared and the
// destructor alone removes them.
void aislar_montajes()
{
    static const bool hecho = [] {
        return unshare(CLONE_NEWNS) == 0
               && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    Q_UNUSED(hecho);
}

qint64 paginas_libres(const QString &ruta)
{
    struct statvfs info = {};
    if (statvfs(QFile::encodeName(ruta).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize) / DiscoPequeno::pagina();
}

} // namespace

DiscoPequeno::DiscoPequeno(const QString &opciones)
{
    if (!punto.isValid()) {
        error_montaje = punto.errorString();
        return;
    }
    aislar_montajes();
    if (mount("tmpfs", QFile::encodeName(punto.path()).constData(), "tmpfs", 0,
              opciones.toLatin1().constData())
        != 0) {
        error_montaje = QStringLiteral("no se pudo montar un tmpfs (hace falta root): ")
                        + qt_error_string(errno);
    }
}

DiscoPequeno::~DiscoPequeno()
{
    // Before QTemporaryDir removes the folder, which it cannot while mounted.
    if (montado())
        umount2(QFile::encodeName(punto.path()).constData(), MNT_DETACH);
}

qint64 DiscoPequeno::pagina()
{
    return sysconf(_SC_PAGESIZE);
}

bool DiscoPequeno::dejar_libres(int paginas)
{
    QFile relleno(ruta(RELLENO));
    if (!relleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bloque(pagina(), 'r');
    while (relleno.write(bloque) == bloque.size()) { }
    // Whatever the last write took was a part of a page; give back whole ones.
    const qint64 lleno = relleno.size() / pagina() * pagina();
    if (!relleno.resize(qMax<qint64>(0, lleno - paginas * pagina())))
        return false;
    relleno.close();
    return paginas_libres(punto.path()) == paginas;
}

bool DiscoPequeno::volver_solo_lectura()
{
    return mount(nullptr, QFile::encodeName(punto.path()).constData(), nullptr,
                 MS_REMOUNT | MS_RDONLY, nullptr)
           == 0;
}
