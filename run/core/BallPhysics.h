#pragma once

// The bouncing ball of the second puzzle without its window. Places and speeds are whole
// twips (speeds per tick); the ball moves inside an inner area of a given scale width and
// height, its left and top counted from that area's corner.

namespace run {

struct Ball {
    enum Vertical { Falling = 0, Rising = 1 };
    enum Horizontal { MovingLeft = 0, MovingRight = 1, NoHorizontal = 2 };

    int left = 1560;
    int top = 1560;
    int width = 255;
    int height = 255;
    // As at load: falling from rest, without horizontal motion.
    int upSpeed = 0;
    int downSpeed = 1;
    int leftSpeed = 0;
    int rightSpeed = 0;
    Vertical vertical = Falling;           // the vertical timer's Tag
    Horizontal horizontal = NoHorizontal;  // the horizontal timer's Tag
};

// Every bounce keeps two thirds of the speed, cut down to a whole number.
int BounceSpeed(int speed);

// One tick of the vertical timer: the move, the turn at the top of a rise, the floor and
// ceiling bounces, then gravity.
void VerticalStep(Ball& ball, int scaleHeight);
// One tick of the horizontal timer: the move, friction, the stop, the wall bounces.
void HorizontalStep(Ball& ball, int scaleWidth);

// The kick zones throw the ball towards their own edge: each adds to the speed held in
// that direction and clears the opposite one.
void KickLeft(Ball& ball);
void KickUp(Ball& ball);
void KickRight(Ball& ball);

// A ball at or below the floor of the area is put onto it (the window's resize).
void FitToFloor(Ball& ball, int scaleHeight);

}  // namespace run
