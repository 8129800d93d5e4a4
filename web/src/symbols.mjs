// In a sans-serif font the quantity names tI and LI read as tl and Ll.
// Wherever the page shows them, they are set in a monospaced font, whose I has
// serifs, and tH with them. LO is left alone: the monospaced O is narrow
// enough to read as a zero.
const SYMBOLS = /\b(tH|tI|LI)\b/;
// Text that is monospaced already, or that cannot hold an element.
const LEFT_ALONE = 'var, pre, textarea, option, script, style, title';

// Wraps each quantity name in the text under `root` in <var class="symbol">.
export function markSymbols(root) {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, {
    acceptNode: (text) =>
      SYMBOLS.test(text.data) && !text.parentElement?.closest(LEFT_ALONE)
        ? NodeFilter.FILTER_ACCEPT
        : NodeFilter.FILTER_REJECT,
  });
  const texts = [];
  while (walker.nextNode()) texts.push(walker.currentNode);
  for (const text of texts) text.replaceWith(marked(text.data));
}

// Marks the names now under `root`, and those of every text shown there later.
export function keepSymbolsMarked(root) {
  markSymbols(root);
  new MutationObserver((changes) => {
    for (const change of changes) {
      const node = change.type === 'characterData' ? change.target.parentNode : change.target;
      if (node?.isConnected) markSymbols(node);
    }
  }).observe(root, { childList: true, characterData: true, subtree: true });
}

function marked(data) {
  const fragment = document.createDocumentFragment();
  // Splitting on a captured pattern puts the names at the odd places.
  data.split(SYMBOLS).forEach((part, index) => {
    if (index % 2 === 1) {
      const name = document.createElement('var');
      name.className = 'symbol';
      name.textContent = part;
      fragment.append(name);
    } else if (part) {
      fragment.append(part);
    }
  });
  return fragment;
}
