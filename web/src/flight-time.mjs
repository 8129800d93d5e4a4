// When a kept flight was computed, as the list of kept flights says it.

// The time of day for a flight of today (local time), the date and the
// time for one of another day; a stored time that is no date, as it stands.
export function keptWhen(isoTime, now, locale) {
  const time = new Date(isoTime);
  if (Number.isNaN(time.getTime())) return isoTime;
  const today =
    time.getFullYear() === now.getFullYear() &&
    time.getMonth() === now.getMonth() &&
    time.getDate() === now.getDate();
  const clock = { hour: '2-digit', minute: '2-digit' };
  return today
    ? time.toLocaleTimeString(locale, clock)
    : time.toLocaleString(locale, { day: 'numeric', month: 'short', year: 'numeric', ...clock });
}
