#!/usr/bin/python3
"""Listens to the game as a companion app would, and prints each message with its length.

    tools/companion_listener.py [CHANNEL]

CHANNEL is TallyBoxQeld (the default) or TapLightQeld, or the path of a socket. The game serves the two
channels in $XDG_RUNTIME_DIR/qeld-companion (or /tmp/qeld-companion-UID), one companion on each at a time.
A message is two bytes of length, high byte first, and that many bytes of UTF-16 little-endian text.
"""

import os
import socket
import sys
import time
from pathlib import Path


def channel_folder():
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    if runtime.startswith("/"):
        return Path(runtime) / "qeld-companion"
    return Path("/tmp") / f"qeld-companion-{os.getuid()}"


def read_exactly(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            raise ConnectionError("the game closed the channel")
        data += chunk
    return data


def main():
    name = sys.argv[1] if len(sys.argv) > 1 else "TallyBoxQeld"
    path = Path(name) if "/" in name else channel_folder() / name
    while True:
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
                connection.connect(str(path))
                print(f"connected to {path}", flush=True)
                while True:
                    length = int.from_bytes(read_exactly(connection, 2), "big")
                    text = read_exactly(connection, length).decode("utf-16-le")
                    print(f"{text!r} ({length + 2} bytes)", flush=True)
        except (ConnectionError, FileNotFoundError, ConnectionRefusedError) as reason:
            print(f"waiting for the game: {reason}", flush=True)
            time.sleep(1)
        except KeyboardInterrupt:
            return


if __name__ == "__main__":
    main()
