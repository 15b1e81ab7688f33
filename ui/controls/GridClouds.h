#pragma once

class QWidget;

// The cloud picture ("gridimage") behind a grid's cells, which the settings value "NoClouds"
// turns off: "True" in any case or a number other than 0 (the value is written as "False" when
// missing).
class GridClouds {
public:
    static bool wanted();
    // Lays the picture under the grid's cells when the clouds are wanted and the resources are
    // there; otherwise the grid keeps its colour.
    static void apply(QWidget& grid);
};
