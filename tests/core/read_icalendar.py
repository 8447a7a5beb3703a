#!/usr/bin/env python3
"""Reads an iCalendar file with the icalendar library and prints its events
as JSON, one object per event in the file's order:
{"uid", "start", "end", "summary", "description", "stamp"} (dates in ISO
8601, end null when the event has none), the calendar's name and the names
of its components with the properties each has."""
import json
import sys

import icalendar


def main():
    with open(sys.argv[1], 'rb') as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    events = []
    for event in calendar.walk('VEVENT'):
        end = event.get('DTEND')
        events.append({
            'uid': str(event['UID']),
            'start': event.decoded('DTSTART').isoformat(),
            'end': end.dt.isoformat() if end is not None else None,
            'summary': str(event['SUMMARY']),
            'description': str(event['DESCRIPTION']),
            'stamp': event.decoded('DTSTAMP').isoformat(),
        })
    components = [{'name': c.name, 'properties': sorted(c.keys())} for c in calendar.subcomponents]
    json.dump({'version': str(calendar['VERSION']), 'prodid': str(calendar['PRODID']),
               'name': str(calendar.get('X-WR-CALNAME', '')), 'components': components, 'events': events},
              sys.stdout, ensure_ascii=False)


if __name__ == '__main__':
    main()
