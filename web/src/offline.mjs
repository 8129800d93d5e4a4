// The service worker keeps the page for use without a network; browsers
// allow it only on http://localhost and https. Once it is ready, the page
// says so (`onReady`) and its body is marked data-offline="ready".
export function registerServiceWorker(onReady) {
  const secure =
    location.protocol === 'https:' ||
    (location.protocol === 'http:' && ['localhost', '127.0.0.1'].includes(location.hostname));
  if (!secure || !('serviceWorker' in navigator)) return;
  const link = Object.assign(document.createElement('link'), {
    rel: 'manifest',
    href: 'manifest.webmanifest',
  });
  document.head.append(link);
  navigator.serviceWorker.register('sw.js').then(
    () => navigator.serviceWorker.ready.then(() => (document.body.dataset.offline = 'ready')).then(onReady),
    () => {},
  );
}
