// One of the five heights as the result list shows it: the method, the
// height and its uncertainty, and why the page does not back it, if so.

// height: a number, or missing when the method did not run; u: its
// uncertainty, if known; parachute: ideal 1 is then to be disregarded;
// doubts: the reasons doubtsOf gives for this method.
export function heightItem(t, name, { height, u, parachute, doubts = [] }) {
  const li = document.createElement('li');
  li.className = 'height';
  li.dataset.name = name;
  const has = Number.isFinite(height);
  li.innerHTML = `<span class="method"></span><span class="value"></span><span class="u"></span>`;
  li.querySelector('.method').textContent = `${name}: ${t(`estimate_${name}`)}`;
  li.querySelector('.value').textContent = has ? `${t.number(height)} m` : t('failedMethod');
  li.querySelector('.u').textContent = !has
    ? t('methodNotReached')
    : Number.isFinite(u)
      ? `± ${t.number(u)} m`
      : t('uncertaintyUnavailable');
  if (!has) li.classList.add('missing');
  if (!Number.isFinite(u)) li.classList.add('no-u');
  if (has && name === 'Hi1' && parachute) {
    li.classList.add('ignored');
    li.querySelector('.method').textContent += ` (${t('ignoreParachute')})`;
  }
  if (has && doubts.length > 0) {
    li.classList.add('doubted');
    const why = Object.assign(document.createElement('span'), { className: 'doubt' });
    why.textContent = doubts.map((d) => t(d.key, d.params)).join(' ');
    li.append(why);
  }
  return li;
}
