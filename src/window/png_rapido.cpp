// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/png_rapido.h"

#include <QtEndian>

#include <array>

namespace {

// The CRC-32 of PNG's chunks (and zlib's), over the chunk's type and data.
quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> tabla = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t.at(n) = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFU;
    for (const char byte : bytes)
        c = tabla.at((c ^ quint8(byte)) & 0xFFU) ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

void numero(QByteArray &salida, quint32 valor)
{
    char bytes[4];
    qToBigEndian(valor, bytes);
    salida.append(bytes, 4);
}

void trozo(QByteArray &salida, const char *tipo, const QByteArray &datos)
{
    numero(salida, quint32(datos.size()));
    const QByteArray cuerpo = QByteArray(tipo, 4) + datos;
    salida += cuerpo;
    numero(salida, crc32(cuerpo));
}

} // namespace

QByteArray png_rapido(QImage imagen)
{
    imagen.convertTo(QImage::Format_RGBA8888);
    QByteArray cabecera;
    numero(cabecera, quint32(imagen.width()));
    numero(cabecera, quint32(imagen.height()));
    // Depth 8, RGBA, deflate, adaptive filtering (each row says "none"), no interlace.
    cabecera.append("\x08\x06\x00\x00\x00", 5);

    QByteArray filas;
    const qsizetype ancho = qsizetype(imagen.width()) * 4;
    filas.reserve((ancho + 1) * imagen.height());
    for (int y = 0; y < imagen.height(); ++y) {
        filas.append('\0');
        filas.append(reinterpret_cast<const char *>(imagen.constScanLine(y)), ancho);
    }
    imagen = QImage();

    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    trozo(png, "IHDR", cabecera);
    // qCompress gives a zlib stream after four bytes of its own: the length.
    trozo(png, "IDAT", qCompress(filas, 1).mid(4));
    trozo(png, "IEND", {});
    return png;
}
