#pragma once

// Where the game sits on a web page, in plain numbers so that the desktop tests can hold it to
// its rules. The page is a phone held upright: a portrait viewport (a phone's) is filled
// edge to edge; a landscape one (a desktop browser) shows a phone's 9:19.5 column at full
// height, centred. The canvas has device pixels behind each CSS pixel, so text stays sharp.
struct PageLayout {
    double cssWidth = 0, cssHeight = 0;   // the canvas on the page, in CSS pixels
    double left = 0;                      // its left edge within the viewport
    int pixelWidth = 1, pixelHeight = 1;  // its drawing buffer

    // A device pixel ratio beyond this draws more pixels than a phone's eye can tell apart, at
    // the cost of every frame; below 1 (a zoomed-out desktop page) the game would turn blurry.
    static constexpr double kMaxPixelRatio = 3.0;

    static PageLayout Fit(double viewportWidth, double viewportHeight, double devicePixelRatio);

    // A touch or the mouse at (x, y) CSS pixels from the canvas's top-left corner, as the
    // engine's pointer reads it: drawing-buffer pixels with the origin at the bottom-left.
    void ToPixel(double cssX, double cssY, float* x, float* y) const;
};
