"""A local SMTP peer for the socketry tests: aiosmtpd on 127.0.0.1 with STARTTLS required (or implicit
TLS) and a LOGIN authenticator. Prints "READY <port>", then one JSON line per accepted mail; ends when
its standard input closes."""
import base64
import json
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def main():
    args = dict(arg.split("=", 1) for arg in sys.argv[1:])
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args["cert"], args["key"])
    accounts = {args["login"]: args["password"]}

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (mechanism == "LOGIN" and isinstance(auth_data, LoginPassword)
              and accounts.get(auth_data.login.decode()) == auth_data.password.decode())
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            login = session.auth_data.login.decode() if session.auth_data else None
            print(json.dumps({
                "from": envelope.mail_from,
                "to": envelope.rcpt_tos,
                "tls": session.ssl is not None or args.get("mode") == "implicit",
                "login": login,
                "content": base64.b64encode(envelope.original_content).decode(),
            }), flush=True)
            return "250 OK"

    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    # aiosmtpd counts only STARTTLS as TLS; on an implicit-TLS port every session is encrypted anyway.
    options = dict(auth_require_tls=args.get("mode") != "implicit")
    if args.get("auth") != "none":
        options["authenticator"] = authenticator
    if args.get("mode") == "implicit":
        controller = Controller(Handler(), hostname="127.0.0.1", port=port, ssl_context=context, **options)
    else:
        controller = Controller(Handler(), hostname="127.0.0.1", port=port, tls_context=context,
                                require_starttls=True, **options)
    controller.start()
    print(f"READY {port}", flush=True)
    sys.stdin.read()
    controller.stop()


main()
