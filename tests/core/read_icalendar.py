#!/usr/bin/env python3
"""Reads an iCalendar file with the icalendar library and prints its events
as JSON, one object per event in the file's order:
{"uid", "start", "end", "summary", "description", "stamp"} (dates in ISO
8601, end null when the event has none)."""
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
    json.dump({'version': str(calendar['VERSION']), 'prodid': str(calendar['PRODID']), 'events': events},
              sys.stdout, ensure_ascii=False)


if __name__ == '__main__':
    main()
