#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
"""A loopback TCP proxy that holds every byte back for a fixed time in each
direction, so that a service on this machine answers as if it stood far away.

    retardo.py PUERTO_ESCUCHA PUERTO_DESTINO MS_POR_SENTIDO

Listens on 127.0.0.1 only and forwards to 127.0.0.1. The TCP handshake with
the proxy itself is the kernel's and is not delayed; everything after it
(TLS handshake, request, answer) is.
"""
import asyncio
import sys


async def pasar(lector, escritor, retardo):
    loop = asyncio.get_running_loop()
    cola = asyncio.Queue()

    async def leer():
        while True:
            try:
                datos = await lector.read(65536)
            except OSError:
                datos = b""
            cola.put_nowait((loop.time() + retardo, datos))
            if not datos:
                return

    async def escribir():
        while True:
            momento, datos = await cola.get()
            espera = momento - loop.time()
            if espera > 0:
                await asyncio.sleep(espera)
            try:
                if not datos:
                    if escritor.can_write_eof():
                        escritor.write_eof()
                    return
                escritor.write(datos)
                await escritor.drain()
            except OSError:  # the other side is gone already
                return

    await asyncio.gather(leer(), escribir())


async def main(escucha, destino, retardo):
    async def atender(lector_cliente, escritor_cliente):
        try:
            lector_servicio, escritor_servicio = await asyncio.open_connection("127.0.0.1", destino)
        except OSError:
            escritor_cliente.close()
            return
        await asyncio.gather(pasar(lector_cliente, escritor_servicio, retardo),
                             pasar(lector_servicio, escritor_cliente, retardo))
        escritor_cliente.close()
        escritor_servicio.close()

    servidor = await asyncio.start_server(atender, "127.0.0.1", escucha)
    print(f"escuchando {escucha}", flush=True)
    async with servidor:
        await servidor.serve_forever()


if __name__ == "__main__":
    escucha, destino, ms = (int(a) for a in sys.argv[1:4])
    asyncio.run(main(escucha, destino, ms / 1000))
