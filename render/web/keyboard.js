// The keyboard for the game's text fields on the page. Keys typed on a physical keyboard, and
// the phone's own keyboard (which a page can only raise by focusing a text input), both reach the
// game through one hidden input: each character, backspace and enter goes to strut_web_key as a
// code point, and the input itself stays empty. Text still being composed (accents, a phone's
// word suggestions) is taken once the composition ends.
mergeInto(LibraryManager.library, {
  strut_keyboard_attach: function () {
    var input = document.createElement('input');
    input.id = 'strut-keys';
    input.type = 'text';
    input.setAttribute('autocomplete', 'off');
    input.setAttribute('autocapitalize', 'off');
    input.setAttribute('autocorrect', 'off');
    input.setAttribute('spellcheck', 'false');
    input.setAttribute('aria-hidden', 'true');
    input.tabIndex = -1;
    // Out of sight but focusable; 16px, since a phone zooms the page into smaller inputs.
    input.style.cssText = 'position:absolute;left:0;top:0;width:1px;height:1px;opacity:0;' +
                          'border:0;padding:0;margin:0;font-size:16px;pointer-events:none';
    document.body.appendChild(input);
    var send = function (text) {
      for (var ch of text) _strut_web_key(ch.codePointAt(0));
    };
    var take = function () {
      if (input.value) send(input.value);
      input.value = '';
    };
    input.addEventListener('keydown', function (e) {
      if (e.key === 'Backspace') _strut_web_key(8);
      else if (e.key === 'Enter') _strut_web_key(10);
      else return;
      e.preventDefault();
    });
    input.addEventListener('beforeinput', function (e) {
      if (!e.cancelable || e.isComposing) return;  // left to the input and composition events
      if (e.inputType === 'deleteContentBackward') _strut_web_key(8);
      else if (e.inputType === 'insertLineBreak') _strut_web_key(10);
      else if (e.data) send(e.data);
      e.preventDefault();
    });
    input.addEventListener('input', function (e) {
      if (!e.isComposing) take();
    });
    input.addEventListener('compositionend', take);
  },
  strut_keyboard_show: function (on) {
    var input = document.getElementById('strut-keys');
    if (!input) return;
    if (on) input.focus({ preventScroll: true });
    else input.blur();
  },
});
