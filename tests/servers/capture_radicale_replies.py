#!/usr/bin/python3
"""Captures the replies of a real Radicale that the calendar screens' tests start from.

  capture_radicale_replies.py OUTPUT_FOLDER

Starts Radicale through caldav_test_servers.py, makes three calendars of the user ("Travail"
and "Maison" for events, "Rappels" for tasks), writes a week of events around Wednesday
11 March 2026 and a few tasks, then saves, byte for byte:
  collections.xml      PROPFIND Depth 1 on the user's home, as the calendar controller asks it
  <name>-<kind>.xml    REPORT calendar-query of each calendar, as the controller asks it
Run by hand when the data should change; the tests only read what it wrote.
"""

import http.client
import json
import os
import ssl
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from caldav_test_servers import authorization  # noqa: E402

PARIS = """BEGIN:VTIMEZONE
TZID:Europe/Paris
BEGIN:DAYLIGHT
TZOFFSETFROM:+0100
TZOFFSETTO:+0200
TZNAME:CEST
DTSTART:19700329T020000
RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU
END:DAYLIGHT
BEGIN:STANDARD
TZOFFSETFROM:+0200
TZOFFSETTO:+0100
TZNAME:CET
DTSTART:19701025T030000
RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU
END:STANDARD
END:VTIMEZONE
"""

CALENDARS = [
    # name, display name, colour, components
    ("travail", "Travail", "#0A84FFFF", ["VEVENT"]),
    ("maison", "Maison", "#FF9F0A", ["VEVENT"]),
    ("rappels", "Rappels", "#34C759FF", ["VTODO"]),
]


def event(uid, summary, start, end, extra=""):
    return (f"BEGIN:VEVENT\nUID:{uid}\nDTSTAMP:20260301T100000Z\n{start}\n{end}\n"
            f"SUMMARY:{summary}\n{extra}END:VEVENT\n")


def task(uid, summary, extra=""):
    return f"BEGIN:VTODO\nUID:{uid}\nDTSTAMP:20260301T100000Z\nSUMMARY:{summary}\n{extra}END:VTODO\n"


OBJECTS = {
    "travail": {
        "reunion": event("reunion", "Réunion", "DTSTART;TZID=Europe/Paris:20260311T090000",
                         "DTEND;TZID=Europe/Paris:20260311T100000", "LOCATION:Salle 2\n"),
        "point": event("point", "Point d’équipe", "DTSTART:20260311T130000Z",
                       "DTEND:20260311T133000Z"),
        "revue": event("revue", "Revue de code", "DTSTART;TZID=Europe/Paris:20260312T100000",
                       "DTEND;TZID=Europe/Paris:20260312T113000"),
        "piscine": event("piscine", "Piscine", "DTSTART;TZID=Europe/Paris:20260303T180000",
                         "DTEND;TZID=Europe/Paris:20260303T190000", "RRULE:FREQ=WEEKLY;COUNT=8\n"),
    },
    "maison": {
        "anniversaire": event("anniversaire", "Anniversaire de Léa", "DTSTART;VALUE=DATE:20260312",
                              "DTEND;VALUE=DATE:20260313"),
        "voyage": event("voyage", "Voyage à Lyon", "DTSTART;VALUE=DATE:20260313",
                        "DTEND;VALUE=DATE:20260316"),
        "diner": event("diner", "Dîner", "DTSTART;TZID=Europe/Paris:20260311T193000",
                       "DTEND;TZID=Europe/Paris:20260311T210000"),
    },
    "rappels": {
        "plain": task("plain", "Appeler Léa", "DUE:20260310T170000Z\n"),
        "busy": task("busy", "Préparer le budget", "STATUS:IN-PROCESS\n"),
        "gone": task("gone", "Réserver la salle", "STATUS:CANCELLED\n"),
        "done": task("done", "Envoyer le rapport", "STATUS:COMPLETED\nCOMPLETED:20260309T160000Z\n"),
    },
}

COLLECTIONS_BODY = """<?xml version="1.0" encoding="UTF-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav" \
xmlns:cs="http://calendarserver.org/ns/" xmlns:i="http://apple.com/ns/ical/">
  <d:prop>
    <d:resourcetype/>
    <d:displayname/>
    <d:current-user-privilege-set/>
    <d:sync-token/>
    <c:supported-calendar-component-set/>
    <cs:getctag/>
    <i:calendar-color/>
  </d:prop>
</d:propfind>"""


def query_body(kind):
    window = ('          <c:time-range start="20260201T000000Z" end="20260501T000000Z"/>\n'
              if kind == "VEVENT" else "")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<c:calendar-query xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">\n'
            '  <d:prop>\n    <d:getetag/>\n    <c:calendar-data/>\n  </d:prop>\n'
            '  <c:filter>\n    <c:comp-filter name="VCALENDAR">\n'
            f'      <c:comp-filter name="{kind}">\n{window}'
            '      </c:comp-filter>\n    </c:comp-filter>\n  </c:filter>\n</c:calendar-query>')


def main():
    output = os.path.abspath(sys.argv[1])
    os.makedirs(output, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        server = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "caldav_test_servers.py"),
                                   "radicale", os.path.join(work, "server")],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        info = json.loads(server.stdout.readline())
        context = ssl.create_default_context(cafile=info["rootCertificate"])

        def send(method, path, body, content_type, depth=None):
            connection = http.client.HTTPSConnection("127.0.0.1", info["port"], context=context)
            headers = {"Authorization": authorization(), "Content-Type": content_type}
            if depth is not None:
                headers["Depth"] = depth
            connection.request(method, path, body=body.encode(), headers=headers)
            response = connection.getresponse()
            data = response.read()
            connection.close()
            if response.status >= 300:
                sys.exit(f"{method} {path}: {response.status} {data[:300]!r}")
            return data

        user = info["user"]
        for name, title, colour, components in CALENDARS:
            comps = "".join(f'<C:comp name="{c}"/>' for c in components)
            send("MKCALENDAR", f"/{user}/{name}/",
                 '<?xml version="1.0" encoding="utf-8"?>'
                 '<C:mkcalendar xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav" '
                 'xmlns:I="http://apple.com/ns/ical/"><D:set><D:prop>'
                 f'<D:displayname>{title}</D:displayname><I:calendar-color>{colour}</I:calendar-color>'
                 f'<C:supported-calendar-component-set>{comps}</C:supported-calendar-component-set>'
                 '</D:prop></D:set></C:mkcalendar>', "application/xml; charset=utf-8")
            for uid, component in OBJECTS[name].items():
                zone = PARIS if "TZID=Europe/Paris" in component else ""
                text = ("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Brivalen tests//FR\n" + zone +
                        component + "END:VCALENDAR\n").replace("\n", "\r\n")
                send("PUT", f"/{user}/{name}/{uid}.ics", text, "text/calendar; charset=utf-8")
        with open(os.path.join(output, "collections.xml"), "wb") as f:
            f.write(send("PROPFIND", f"/{user}/", COLLECTIONS_BODY,
                         "application/xml; charset=utf-8", "1"))
        for name, _, _, components in CALENDARS:
            for kind in components:
                reply = send("REPORT", f"/{user}/{name}/", query_body(kind),
                             "application/xml; charset=utf-8", "1")
                with open(os.path.join(output, f"{name}-{kind.lower()}.xml"), "wb") as f:
                    f.write(reply)
        server.stdin.close()
        server.wait(timeout=30)


if __name__ == "__main__":
    main()
