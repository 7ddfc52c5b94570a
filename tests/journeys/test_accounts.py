"""In a channel with accounts, a guest names the account, changes its password and e-mail, and logs in elsewhere."""

import unittest

from journey import Journey

X, Y = 568, 320


class Accounts(Journey):
    def fill(self, player, *fields):
        for (x, y), text in fields:
            player.tap(X + x, Y + y)
            player.send(f"type {text}")

    def test_a_guest_names_the_account_and_logs_in_from_another_home(self):
        guest = self.player("--size", "1136x640", "--channel", 1, name="guest")
        uid = guest.register("炮手阿明", X, Y)["uid"]

        # Most of the guide's windows are not in the lobby yet: leave it.
        guest.tap("text", "跳过引导 ›")
        guest.tap(X + 198, 58)
        guest.until_text("注册账号")
        guest.shot("settings")
        guest.tap("text", "注册账号")
        guest.until_text("账号")
        self.fill(guest, ((0, 140), "gunner01"), ((0, 20), "secret1"), ((0, -100), "secret1"))
        guest.shot("register")
        guest.tap(X, Y - 238)
        guest.until_text("注册成功！")
        guest.tap("text", "我的账号")
        guest.until_text("gunner01")
        guest.shot("account")

        guest.tap("text", "修改密码")
        guest.until_text("原密码")
        self.fill(guest, ((0, 140), "secret1"), ((0, 0), "secret22"), ((0, -140), "secret22"))
        guest.tap(X, Y - 238)
        guest.until_text("密码修改成功！")

        guest.tap("text", "绑定邮箱")
        guest.until_text("请输入要绑定的邮箱地址")
        self.fill(guest, ((0, -20), "amin@example.com"))
        guest.tap(X, Y - 238)
        guest.until_text("邮箱绑定成功！")
        guest.until_text("amin@example.com")
        guest.shot("email")
        guest.close()

        # A second, empty home has no saved account: the name and the new password log in.
        other = self.player("--size", "1136x640", "--channel", 1, name="elsewhere")
        other.visit("LoginScene")
        other.until_picture("login_account_bt_1.png")
        other.send("wait 1")
        other.shot("login")
        other.tap("picture", "login_account_bt_1.png")
        other.until_picture("pure_login_bg.png")
        self.fill(other, ((52, -25), "gunner01"), ((52, -115), "secret22"))
        other.shot("account-login")
        other.tap(X, Y - 190)
        self.assertEqual(other.visit("Hall")["uid"], uid)


if __name__ == "__main__":
    unittest.main()
