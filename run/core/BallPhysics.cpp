/*
 * Advances the ball tick by tick along two independent axes, with all state held in the Ball
 * passed in. Each axis keeps one speed per direction and a state that tells which of them gravity
 * or friction changes. A bounce hands the reduced speed to the opposite direction, while a kick
 * adds to its own direction's speed and clears the other.
 */
#include "run/core/BallPhysics.h"

#include <cmath>

namespace run {

int BounceSpeed(int speed)
{
    return int(std::floor(speed / 1.5));
}

void VerticalStep(Ball& b, int scaleHeight)
{
    const int floor = scaleHeight - b.height;
    b.top += b.downSpeed;
    b.top -= b.upSpeed;
    if (b.vertical == Ball::Rising && b.upSpeed < 1) {
        b.vertical = Ball::Falling;
        b.downSpeed = 1;
    }
    if (b.top > floor) {
        b.vertical = Ball::Rising;
        b.top = floor;
        b.upSpeed = BounceSpeed(b.downSpeed);
        b.downSpeed = 0;
    }
    if (b.top < 1) {
        b.vertical = Ball::Falling;
        b.top = 0;
        b.downSpeed = BounceSpeed(b.upSpeed);
        b.upSpeed = 0;
    }
    // Gravity comes after the bounces and so acts on the new direction: a landing at speed 101
    // turns into 67 upwards, then 57 by the end of the tick.
    if (b.vertical == Ball::Falling)
        b.downSpeed += 10;
    else
        b.upSpeed -= 10;
}

void HorizontalStep(Ball& b, int scaleWidth)
{
    const int wall = scaleWidth - b.width;
    b.left -= b.leftSpeed;
    b.left += b.rightSpeed;
    if (b.horizontal == Ball::MovingLeft)
        b.leftSpeed -= 1;
    else if (b.horizontal == Ball::MovingRight)
        b.rightSpeed -= 1;
    // A speed of exactly 0 keeps its direction for one more tick; the stop comes when friction
    // takes it below 0.
    if (b.leftSpeed < 0) {
        b.horizontal = Ball::NoHorizontal;
        b.leftSpeed = 0;
    }
    if (b.rightSpeed < 0) {
        b.horizontal = Ball::NoHorizontal;
        b.rightSpeed = 0;
    }
    if (b.left < 1) {
        b.left = 0;
        b.rightSpeed = BounceSpeed(b.leftSpeed);
        b.horizontal = Ball::MovingRight;
        b.leftSpeed = 0;
    }
    if (b.left > wall) {
        b.left = wall;
        b.leftSpeed = BounceSpeed(b.rightSpeed);
        b.horizontal = Ball::MovingLeft;
        b.rightSpeed = 0;
    }
}

void KickLeft(Ball& b)
{
    b.horizontal = Ball::MovingLeft;
    b.leftSpeed += 250;
    b.rightSpeed = 0;
}

void KickUp(Ball& b)
{
    b.vertical = Ball::Rising;
    b.upSpeed += 250;
    b.downSpeed = 0;
}

void KickRight(Ball& b)
{
    b.horizontal = Ball::MovingRight;
    b.rightSpeed += 250;
    b.leftSpeed = 0;
}

void FitToFloor(Ball& b, int scaleHeight)
{
    if (b.top >= scaleHeight - b.height)
        b.top = scaleHeight - b.height;
}

}  // namespace run
