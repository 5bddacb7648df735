#!/usr/bin/env python3
"""Reads MS Project XML files as another reader of the format would, apart from the program's
own import, and compares each file given with the program's export of it:

    mspdi_reader.py FILE EXPORT [FILE EXPORT ...]

A calendar derived from a base takes the base's exception days, then its weekdays; its own
exception days come first. Compared: the project calendar's and every resource's working time
over the years the calendars name, each resource's rate (a material's price per unit), accrual
and notes, the project's start and week start, and every task's dates as working moments of the
project calendar. Prints each file's faults; exits 1 when there are any."""

import datetime
import sys
import xml.etree.ElementTree as ET

NS = {'p': 'http://schemas.microsoft.com/project'}
EPOCH = datetime.datetime(1899, 12, 30)


def text(element, name, default=None):
    value = element.findtext('p:' + name, None, NS)
    return default if value is None else value.strip()


def day_of(date):
    return (datetime.datetime.fromisoformat(date) - EPOCH).days


def minute_of(time):
    hours, minutes, _ = (int(part) for part in time.split(':'))
    return hours * 60 + minutes


class Calendar:
    def __init__(self, element):
        self.uid = text(element, 'UID')
        self.base = text(element, 'BaseCalendarUID', '-1')
        self.is_base = text(element, 'IsBaseCalendar', '0') == '1'
        self.week = {}
        self.exceptions = {}
        for weekday in element.findall('p:WeekDays/p:WeekDay', NS):
            working = text(weekday, 'DayWorking', '0') == '1'
            shifts = []
            for shift in weekday.findall('p:WorkingTimes/p:WorkingTime', NS):
                start, end = minute_of(text(shift, 'FromTime')), minute_of(text(shift, 'ToTime'))
                shifts.append((start, end if end > 0 else 1440))
            entry = (working, tuple(sorted(shifts)) if working else ())
            day_type = int(text(weekday, 'DayType'))
            if day_type == 0:
                first = day_of(text(weekday, 'TimePeriod/p:FromDate'))
                last = day_of(text(weekday, 'TimePeriod/p:ToDate'))
                for day in range(first, last + 1):
                    self.exceptions[day] = entry
            else:
                self.week[day_type - 1] = entry


class Plan:
    def __init__(self, path):
        root = ET.parse(path).getroot()
        self.calendars = {}
        for element in root.findall('p:Calendars/p:Calendar', NS):
            calendar = Calendar(element)
            self.calendars[calendar.uid] = calendar
        self.project_calendar = text(root, 'CalendarUID')
        self.start = text(root, 'StartDate')
        self.week_start = text(root, 'WeekStartDay', '0')
        self.resources = [r for r in root.findall('p:Resources/p:Resource', NS)
                          if text(r, 'UID') != '0' and text(r, 'IsNull') != '1']
        self.tasks = [t for t in root.findall('p:Tasks/p:Task', NS)
                      if text(t, 'UID') != '0' and text(t, 'IsNull') != '1']

    def chain(self, uid):
        """The calendar and its bases, nearest first."""
        uids = []
        while uid in self.calendars and uid not in uids:
            uids.append(uid)
            calendar = self.calendars[uid]
            if calendar.is_base or calendar.base in ('-1', '0'):
                break
            uid = calendar.base
        return [self.calendars[u] for u in uids]

    def entry(self, uid, day):
        chain = self.chain(uid)
        for calendar in chain:
            if day in calendar.exceptions:
                return calendar.exceptions[day]
        weekday = (day + 6) % 7  # day 0 was a Saturday
        for calendar in chain:
            if weekday in calendar.week:
                return calendar.week[weekday]
        return None

    def working_time(self, uid, first, last):
        return [self.entry(uid, day) for day in range(first, last + 1)]

    def shifts(self, day):
        entry = self.entry(self.project_calendar, day)
        return entry[1] if entry and entry[0] else ()

    def next_working(self, date):
        """Where work starting at the moment starts: the moment itself within a shift, else the
        start of the next one (a start at 17:00 is the next working day's 08:00)."""
        when = datetime.datetime.fromisoformat(date)
        day, minute = (when - EPOCH).days, when.hour * 60 + when.minute
        for offset in range(0, 3660):
            for start, end in self.shifts(day + offset):
                if offset > 0 or minute < end:
                    return (day + offset, max(start, minute) if offset == 0 else start)
        return (day, minute)

    def previous_working(self, date):
        """Where work finishing at the moment finishes: the mirror of next_working."""
        when = datetime.datetime.fromisoformat(date)
        day, minute = (when - EPOCH).days, when.hour * 60 + when.minute
        for offset in range(0, 3660):
            for start, end in reversed(self.shifts(day - offset)):
                if offset > 0 or minute > start:
                    return (day - offset, min(end, minute) if offset == 0 else end)
        return (day, minute)


def compare(file, export):
    a, b = Plan(file), Plan(export)
    faults = []
    # The years either file's calendars name, and one more on each side.
    days = {day for plan in (a, b) for c in plan.calendars.values() for day in c.exceptions}
    first = min(days, default=day_of('2016-01-01T00:00:00')) - 366
    last = max(days, default=day_of('2016-01-01T00:00:00')) + 366
    if (a.working_time(a.project_calendar, first, last) !=
            b.working_time(b.project_calendar, first, last)):
        faults.append('the project calendar differs')
    written = {text(r, 'Name'): r for r in b.resources}
    for resource in a.resources:
        name = text(resource, 'Name')
        other = written.get(name)
        if other is None:
            faults.append('resource %s is missing' % name)
            continue
        own = text(resource, 'CalendarUID', a.project_calendar)
        if own not in a.calendars:
            own = a.project_calendar
        if (a.working_time(own, first, last) !=
                b.working_time(text(other, 'CalendarUID', b.project_calendar), first, last)):
            faults.append('resource %s: its working time differs' % name)
        rate, written_rate = (float(text(r, 'StandardRate', '0')) for r in (resource, other))
        rate_format, written_format = (text(r, 'StandardRateFormat', '2') for r in (resource, other))
        # The program has no cost resources: it keeps one as a material, which it writes as one.
        material = text(resource, 'Type', '1') == '0'
        cost = text(resource, 'IsCostResource') == '1'
        if (abs(rate - written_rate) > 1e-6 or
                (not cost and written_format != ('8' if material else rate_format))):
            faults.append('resource %s: rate %s format %s written as %s format %s' %
                          (name, rate, rate_format, written_rate, written_format))
        for field, default in (('AccrueAt', '3'), ('Notes', '')):
            if text(resource, field, default) != text(other, field, default):
                faults.append('resource %s: %s differs' % (name, field))
    if a.start != b.start:
        faults.append('StartDate %s written as %s' % (a.start, b.start))
    if a.week_start != b.week_start:
        faults.append('WeekStartDay %s written as %s' % (a.week_start, b.week_start))
    if len(a.tasks) != len(b.tasks):
        faults.append('%d tasks written as %d' % (len(a.tasks), len(b.tasks)))
    for task, other in zip(a.tasks, b.tasks):
        if (a.next_working(text(task, 'Start')) != b.next_working(text(other, 'Start')) or
                a.previous_working(text(task, 'Finish')) !=
                b.previous_working(text(other, 'Finish'))):
            faults.append('task %s: %s to %s written as %s to %s' %
                          (text(task, 'Name'), text(task, 'Start'), text(task, 'Finish'),
                           text(other, 'Start'), text(other, 'Finish')))
    return faults, len(a.resources), len(a.tasks)


def main(paths):
    total = 0
    for file, export in zip(paths[0::2], paths[1::2]):
        faults, resources, tasks = compare(file, export)
        total += len(faults)
        print('%s: %d resources, %d tasks, %d faults' %
              (file.split('/')[-1], resources, tasks, len(faults)))
        for fault in faults[:10]:
            print('    ' + fault)
    return 1 if total else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
